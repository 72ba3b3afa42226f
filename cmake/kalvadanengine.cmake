# The engine library: every source of src/ but the program entry, with the packages it
# draws, plays sounds and reads images with. The engine's own build and the fuzz build
# (which compiles it again with clang's fuzzing options) both make it here:
#   kalvadan_engine_library(<target> <source root>)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ALUT REQUIRED IMPORTED_TARGET freealut)
# Render mode 1's own platform layer (src/platform/) draws its windows with Xlib.
find_package(X11 REQUIRED)
find_package(JPEG REQUIRED)

function(kalvadan_engine_library name root)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/src/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root}/src)
  target_link_libraries(${name} PUBLIC OpenGL::GL OpenGL::GLU PkgConfig::SDL JPEG::JPEG X11::X11
                        PkgConfig::OPENAL PkgConfig::ALUT)
endfunction()
