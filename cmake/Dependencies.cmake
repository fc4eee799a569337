# Every library comes from Debian's packages (installed by scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(CURL REQUIRED)
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET GLOBAL espeak-ng)

# Bullet's own CMake config is broken on Debian; pkg-config is not.
add_library(ridgeline_bullet INTERFACE)
target_link_libraries(ridgeline_bullet INTERFACE PkgConfig::BULLET)

# Recast/Detour ship plain libraries and headers.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(ridgeline_recast INTERFACE)
target_include_directories(ridgeline_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(ridgeline_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(RIDGELINE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RIDGELINE_BENCH)
  find_package(benchmark REQUIRED)
endif()
