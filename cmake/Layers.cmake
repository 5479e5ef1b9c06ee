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
# doskit_folder_rule(<name> DIR <folder> MAY_INCLUDE <path prefixes...>
#                    [SYSTEM_HEADERS <headers...>])
#   A folder that is no part of the library (the utilities, the tools) held
#   to the same test: what it may include of the source tree, and the only
#   headers it may include in angle brackets (none when none are named).
#
# The layers' objects go into the one library doskit (doskit_layers lists
# their targets); doskit_layer_rules collects what the test checks, a line a
# folder: name|folder|the angle-bracket headers it may include, or * for
# any|what it may include of the tree|its C-library seam headers.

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
    target_compile_options(doskit_build INTERFACE $<$<COMPILE_LANGUAGE:C,CXX>:${DOSKIT_CALLING_CONVENTION}>)
endif()

set(doskit_layers)
set(doskit_layer_rules "")
set(doskit_freestanding_headers stdint.h stddef.h new)

# Appends a folder's line to doskit_layer_rules.
macro(doskit_add_rule name dir system_headers allowed c_library)
    string(REPLACE ";" "," rule_system "${system_headers}")
    string(REPLACE ";" "," rule_allowed "${allowed}")
    string(REPLACE ";" "," rule_c_library "${c_library}")
    string(APPEND doskit_layer_rules "${name}|${dir}|${rule_system}|${rule_allowed}|${rule_c_library}\n")
endmacro()

macro(doskit_layer name)
    cmake_parse_arguments(layer "FREESTANDING" "DIR;TARGET" "SOURCES;MAY_INCLUDE;C_LIBRARY;OPTIONS" ${ARGN})
    if(layer_FREESTANDING)
        set(layer_system ${doskit_freestanding_headers})
    else()
        set(layer_system "*")
    endif()
    doskit_add_rule(${name} ${layer_DIR} "${layer_system}" "${layer_MAY_INCLUDE}" "${layer_C_LIBRARY}")
    if(NOT layer_TARGET OR layer_TARGET STREQUAL DOSKIT_TARGET)
        add_library(doskit_${name} OBJECT ${layer_SOURCES})
        target_link_libraries(doskit_${name} PRIVATE doskit_build)
        target_compile_options(doskit_${name} PRIVATE ${layer_OPTIONS})
        list(APPEND doskit_layers doskit_${name})
    endif()
endmacro()

macro(doskit_folder_rule name)
    cmake_parse_arguments(folder "" "DIR" "MAY_INCLUDE;SYSTEM_HEADERS" ${ARGN})
    doskit_add_rule(${name} ${folder_DIR} "${folder_SYSTEM_HEADERS}" "${folder_MAY_INCLUDE}" "")
endmacro()

# Writes the rules for the layering test and adds it.
function(doskit_layering_test)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/layers.txt "${doskit_layer_rules}")
    add_test(NAME layering
             COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR}
                     -DRULES=${CMAKE_CURRENT_BINARY_DIR}/layers.txt
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()
