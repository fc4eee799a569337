// The configuration readers: any text as the ad configuration and the remote configuration is
// read as far as it can be, with logged errors, never an exception or a crash.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/AdServices.h"
#include "ads/AdSettings.h"
#include "ads/standins/RemoteConfig.h"
#include "engine/core/World.h"
#include "fuzz/FuzzCheck.h"

using namespace rl;

namespace {
std::string folder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    char name[] = "/dev/shm/ridgeline-fuzz-XXXXXX";
    if (mkdtemp(name)) folder = name;
    std::atexit([] { std::filesystem::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::require(!folder.empty(), "a scratch folder");
    const std::string input = fuzz::text(data, size);
    for (const char* file : {"/ads.json", "/remote_config.json"})
        std::ofstream(folder + file, std::ios::binary | std::ios::trunc) << input;
    World world;
    configureAdServices(folder);
    RemoteConfig::fetch();
    for (const char* key : {"AdPriority0", "AdPriority4", "CB_promotion"}) {
        (void)RemoteConfig::getInt(key, 0);
        (void)RemoteConfig::getBool(key, false);
    }
    for (const char* key : AdSettings::AllKeys)
        (void)AdSettings::get(key);
    return 0;
}
