# Cross-builds the shell for the handheld's CPU, 32-bit little-endian MIPS, with Debian's
# mipsel-linux-gnu compiler, and runs what the build runs (test discovery, ctest) under
# qemu's user-mode emulator. scripts/mips.sh makes the library folder and calls
#
#   cmake -S . -B build-mips -DCMAKE_TOOLCHAIN_FILE=cmake/mipsel-linux-gnu.cmake \
#         -DVANTREL_MIPSEL_SYSROOT=/path/to/mipsel-sysroot
#
# VANTREL_MIPSEL_SYSROOT holds Debian's mipsel packages of SDL 1.2 (sdl12-compat with its
# SDL2 and their runtime libraries), zlib, libpng and GoogleTest, unpacked and not installed.
# It has no C library headers: the cross compiler brings its own C library and C++ runtime,
# so it gets no --sysroot; the folder is only searched for the libraries the project finds.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(vantrel_triplet mipsel-linux-gnu)

set(CMAKE_C_COMPILER ${vantrel_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${vantrel_triplet}-g++)

if(NOT VANTREL_MIPSEL_SYSROOT AND DEFINED ENV{VANTREL_MIPSEL_SYSROOT})
  set(VANTREL_MIPSEL_SYSROOT "$ENV{VANTREL_MIPSEL_SYSROOT}")
endif()
if(NOT VANTREL_MIPSEL_SYSROOT OR NOT IS_DIRECTORY "${VANTREL_MIPSEL_SYSROOT}/usr/lib/${vantrel_triplet}")
  message(FATAL_ERROR "VANTREL_MIPSEL_SYSROOT must name the unpacked mipsel packages "
                      "(scripts/mips.sh makes them); got \"${VANTREL_MIPSEL_SYSROOT}\"")
endif()
set(VANTREL_MIPSEL_SYSROOT "${VANTREL_MIPSEL_SYSROOT}" CACHE PATH "Unpacked mipsel packages")
# The checks that compile a test program read this file again, and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTREL_MIPSEL_SYSROOT)
set(vantrel_sysroot "${VANTREL_MIPSEL_SYSROOT}")
set(vantrel_libdirs "${vantrel_sysroot}/lib/${vantrel_triplet}" "${vantrel_sysroot}/usr/lib/${vantrel_triplet}")

# Libraries, headers and package files only from the folder (and the compiler's own tree);
# programs such as pkg-config from the build machine.
set(CMAKE_FIND_ROOT_PATH "${vantrel_sysroot}" "/usr/${vantrel_triplet}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the folder's .pc files and puts the folder before their paths.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${vantrel_sysroot}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${vantrel_sysroot}/usr/lib/${vantrel_triplet}/pkgconfig:${vantrel_sysroot}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The C++ runtime goes into each program: the folder's own libstdc++ would have to match the
# compiler's. The linker finds the libraries that the folder's libraries need through
# -rpath-link.
string(REPLACE ";" ":" vantrel_rpath_link "${vantrel_libdirs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -Wl,-rpath-link,${vantrel_rpath_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libstdc++ -Wl,-rpath-link,${vantrel_rpath_link}")

# Test discovery and ctest start the programs under qemu, which reads the dynamic loader and
# the libraries from the folder (-L); sdl12-compat's libSDL and SDL2 lie outside the loader's
# default path, so the guest gets a library path of its own (-E).
find_program(VANTREL_QEMU_MIPSEL qemu-mipsel REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${VANTREL_QEMU_MIPSEL}" -L "${vantrel_sysroot}"
    -E "LD_LIBRARY_PATH=/usr/lib/${vantrel_triplet}/sdl12-compat:/usr/lib/${vantrel_triplet}:/lib/${vantrel_triplet}")
