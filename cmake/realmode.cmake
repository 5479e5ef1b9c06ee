# Toolchain for real-mode DOS: g++ -m16, tiny-model .COM files, no system
# libraries. Needs a 386 or later; -march=i386 keeps out cmov, which DOSBox
# lacks. Programs are compiled as hosted C++ (so main that falls off its end
# returns 0): doskit's runtime is their C library, and its headers
# (runtime/include) come with the doskit target.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(DOSKIT_REALMODE ON CACHE BOOL "Build for real-mode DOS" FORCE)

# The calling convention of every real-mode object: the first three integer
# and pointer arguments in EAX, EDX and ECX. All of a program must share it,
# so the doskit target also hands it to whatever links it (a build folder
# configured before it was set keeps its old flags); assembly that calls
# compiled code declares the callee regparm(0).
set(DOSKIT_CALLING_CONVENTION -mregparm=3)
# For size besides -Os: no frame pointer, and the stack kept to 4-byte
# alignment (nothing needs more without SSE).
set(_dk_common "-m16 -march=i386 -Os -fno-pic -fno-pie -nostdlib \
-fno-asynchronous-unwind-tables -fno-delete-null-pointer-checks -fno-math-errno \
-fno-stack-protector -ffunction-sections -fdata-sections \
-fomit-frame-pointer -mpreferred-stack-boundary=2 ${DOSKIT_CALLING_CONVENTION}")
set(CMAKE_C_FLAGS_INIT "${_dk_common}")
set(CMAKE_CXX_FLAGS_INIT "${_dk_common} -fno-exceptions -fno-rtti -fno-threadsafe-statics -fcheck-new")
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments -Wl,-u,_start -Wl,-T,${CMAKE_CURRENT_LIST_DIR}/com.ld")
set(CMAKE_EXECUTABLE_SUFFIX .com)
# Programs are optimised as a whole at link time: a utility uses a few of the
# library's calls, and those shrink with what they are called with. The
# doskit target links each program as one partition, so that the top-level
# assembly of a file stays with the code that uses its labels.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)

# ctest runs a project's .COM programs under DOS through doskit-run: the
# installed one, or the one in doskit's own build folder.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/doskitRunner.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/doskitRunner.cmake)
else()
    set(DOSKIT_RUN ${CMAKE_BINARY_DIR}/bin/doskit-run)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${DOSKIT_RUN})
set(CMAKE_EXECUTABLE_SUFFIX_CXX .com)

# Link as ELF so that --gc-sections drops unused functions, then copy out the
# flat .COM image.
foreach(lang C CXX)
    set(CMAKE_${lang}_LINK_EXECUTABLE
        "<CMAKE_${lang}_COMPILER> <FLAGS> <CMAKE_${lang}_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET>.elf <LINK_LIBRARIES>"
        "objcopy -O binary <TARGET>.elf <TARGET>")
endforeach()
