# The library's layers as CMake targets. Each layer is an object library over
# its own folder, with an explicit source list and the compile options of
# that layer, and names the headers of other layers it may include; the
# layering test (cmake/CheckLayers.cmake) holds every folder to that.
#
# doskit_layer(<name> DIR <folder> [TARGET hosted|realmode] [FREESTANDING]
#              SOURCES <files...> MAY_INCLUDE <path prefixes...>
#              [C_LIBRARY <headers...>] [OPTIONS <compile options...>])
#   TARGET        the layer is built for that target only (it is checked always)
#   FREESTANDING  its files include no standard header but <stdint.h>,
#                 <stddef.h> and <new>
#   MAY_INCLUDE   what it may include besides its own folder: folders
#                 ("kernel/") or single headers ("platform/DosContract.h")
#   C_LIBRARY     headers of a freestanding layer that may include the C
#                 library's headers all the same (the C-routine seam)
#   OPTIONS       compile options of its sources
#
# The layers' objects go into the one library doskit (doskit_layers lists
# their targets); doskit_layer_rules collects what the test checks.

# What every layer is compiled with: the source root for includes, the
# target's definition and warnings as errors.
add_library(doskit_build INTERFACE)
target_include_directories(doskit_build INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(doskit_build INTERFACE -Wall -Wextra -Werror)
target_compile_definitions(doskit_build INTERFACE ${DOSKIT_TARGET_DEFINITION})
if(DOSKIT_REALMODE)
    # The runtime's C headers come before the host's.
    target_include_directories(doskit_build SYSTEM BEFORE INTERFACE
        ${CMAKE_CURRENT_SOURCE_DIR}/runtime/include)
endif()

set(doskit_layers)
set(doskit_layer_rules "")

macro(doskit_layer name)
    cmake_parse_arguments(layer "FREESTANDING" "DIR;TARGET" "SOURCES;MAY_INCLUDE;C_LIBRARY;OPTIONS" ${ARGN})
    string(REPLACE ";" "," layer_allowed "${layer_MAY_INCLUDE}")
    string(REPLACE ";" "," layer_c_library "${layer_C_LIBRARY}")
    string(APPEND doskit_layer_rules
        "${name}|${layer_DIR}|${layer_FREESTANDING}|${layer_allowed}|${layer_c_library}\n")
    if(NOT layer_TARGET OR layer_TARGET STREQUAL DOSKIT_TARGET)
        add_library(doskit_${name} OBJECT ${layer_SOURCES})
        target_link_libraries(doskit_${name} PRIVATE doskit_build)
        target_compile_options(doskit_${name} PRIVATE ${layer_OPTIONS})
        list(APPEND doskit_layers doskit_${name})
    endif()
endmacro()

# Writes the rules for the layering test and adds it.
function(doskit_layering_test)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/layers.txt "${doskit_layer_rules}")
    add_test(NAME layering
             COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR}
                     -DRULES=${CMAKE_CURRENT_BINARY_DIR}/layers.txt
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()
