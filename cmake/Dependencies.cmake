# Libraries from the Debian packages listed in scripts/install-deps.sh.

find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview aui propgrid html xml net adv core base)
add_library(korvid_wx INTERFACE)
target_include_directories(korvid_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(korvid_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(korvid_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(korvid_wx INTERFACE ${wxWidgets_LIBRARIES})

find_path(STB_INCLUDE_DIR stb/stb_image_write.h REQUIRED)
find_library(QRCODEGEN_LIBRARY qrcodegencpp REQUIRED)
find_path(QRCODEGEN_INCLUDE_DIR qrcodegen/qrcodegen.hpp REQUIRED)

# Every XML document is scanned with expat, the parser wxWidgets' own XML classes rest on, before
# a document is built (baselib/ConfigFile/gxXmlReader).
find_package(EXPAT REQUIRED)

# Downloads (the fixture library, the firmware archive) go through libcurl.
find_package(CURL REQUIRED)

# The checksums of zip entries are taken with zlib, which the GUI library unpacks with.
find_package(ZLIB REQUIRED)

find_file(KORVID_LATO_FONT Lato-Regular.ttf PATHS /usr/share/fonts/truetype/lato REQUIRED NO_DEFAULT_PATH)

if(KORVID_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KORVID_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# The platform layer sets GTK's dark preference directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# The canvas hands its background's cairo surface to the graphics renderer without a copy.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# The node programming password is kept by the desktop's secret service.
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
