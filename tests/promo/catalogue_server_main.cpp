// promo_catalogue_server: serves a sample catalogue on 127.0.0.1 to try the promotions with.
//   promo_catalogue_server [--port 8765] [--version 3] [--apps 4] [--fail PATH:FAULT]
// The catalogue is at http://127.0.0.1:PORT/catalogue.json; run the game with
// RIDGELINE_PROMO_URL set to that address. FAULT is one of notfound, servererror, reset,
// stall, oversized, notjson, notpicture. Stops on Ctrl-C.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "CatalogueServer.h"
#include "engine/platform/AppInfo.h"

using namespace rl::test;

namespace {

const std::map<std::string, Fault> Faults = {
    {"notfound", Fault::NotFound},    {"servererror", Fault::ServerError},
    {"reset", Fault::Reset},          {"stall", Fault::Stall},
    {"oversized", Fault::Oversized},  {"notjson", Fault::NotJson},
    {"notpicture", Fault::NotPicture}};

const char* const Titles[] = {"Quillfen Bass Lake",  "Quillfen Ridge Rally", "Quillfen Sky Drift",
                              "Quillfen Dune Tanks", "Quillfen Snow Patrol", "Quillfen Harbour"};

} // namespace

int main(int argc, char** argv) {
    int port = 8765, version = 3, apps = 4;
    std::map<std::string, Fault> failures;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--port") port = std::atoi(value.c_str());
        if (option == "--version") version = std::atoi(value.c_str());
        if (option == "--apps") apps = std::atoi(value.c_str());
        if (option == "--fail") {
            const auto colon = value.rfind(':');
            auto fault =
                colon == std::string::npos ? Faults.end() : Faults.find(value.substr(colon + 1));
            if (fault == Faults.end()) {
                std::cerr << "--fail takes PATH:FAULT, FAULT one of notfound, servererror, reset, "
                             "stall, oversized, notjson, notpicture\n";
                return 2;
            }
            failures[value.substr(0, colon)] = fault->second;
        }
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the server's threads inherit this

    CatalogueServer server(port);
    if (server.port() <= 0) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::vector<CatalogueApp> list;
    const int titles = static_cast<int>(std::size(Titles));
    for (int n = 0; n < apps; ++n)
        list.push_back({"com.quillfen.sample" + std::to_string(n), Titles[n % titles]});
    list.push_back({rl::AppInfo::kIdentifier, "Ridgeline"}); // left out by the game
    server.serveCatalogue("/catalogue.json", version, list);
    for (const auto& [path, fault] : failures)
        server.fail(path, fault);
    std::cout << "Serving version " << version << " with " << apps << " apps at "
              << server.url("/catalogue.json") << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    return 0;
}
