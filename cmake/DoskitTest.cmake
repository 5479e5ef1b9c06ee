# doskit_add_test: a test of a utility that runs the same way on both targets:
# natively in a host build, under DOS through doskit-run in a real-mode build
# (the toolchain makes doskit-run the CMAKE_CROSSCOMPILING_EMULATOR, so a plain
# add_test does that too).
#
#   doskit_add_test(NAME name COMMAND target [ARGUMENT...]
#                   [FIXTURE folder] [DRIVES table] [WORKING_DIRECTORY folder])
#
# FIXTURE: a folder (relative to the current source folder) copied afresh
#   before each run, by a ctest fixture test named <name>.fixture; the copy
#   is drive C: unless DRIVES places it, written there as @FIXTURE@.
# DRIVES: the drive table as DOSKIT_DRIVES gives it, e.g.
#   "C=@FIXTURE@;D=${CMAKE_CURRENT_SOURCE_DIR}/data,cdrom,label=DATA";
#   the hosted DOS and doskit-run both read it from the environment.
# Other ctest properties are set on the test as usual.
set(_doskit_fixture_script ${CMAKE_CURRENT_LIST_DIR}/DoskitFixture.cmake)

function(doskit_add_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;FIXTURE;DRIVES;WORKING_DIRECTORY" "COMMAND")
    if(NOT arg_NAME OR NOT arg_COMMAND)
        message(FATAL_ERROR "doskit_add_test needs NAME and COMMAND")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "doskit_add_test: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    set(where)
    if(arg_WORKING_DIRECTORY)
        set(where WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    endif()
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND} ${where})

    set(drives "${arg_DRIVES}")
    if(arg_FIXTURE)
        get_filename_component(source ${arg_FIXTURE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set(copy ${CMAKE_CURRENT_BINARY_DIR}/doskit-fixtures/${arg_NAME})
        add_test(NAME ${arg_NAME}.fixture
                 COMMAND ${CMAKE_COMMAND} -DFROM=${source} -DTO=${copy} -P ${_doskit_fixture_script})
        set_tests_properties(${arg_NAME}.fixture PROPERTIES FIXTURES_SETUP ${arg_NAME}.fixture)
        set_tests_properties(${arg_NAME} PROPERTIES FIXTURES_REQUIRED ${arg_NAME}.fixture)
        if(NOT drives)
            set(drives "C=@FIXTURE@")
        endif()
        string(REPLACE "@FIXTURE@" "${copy}" drives "${drives}")
    elseif(drives MATCHES "@FIXTURE@")
        message(FATAL_ERROR "doskit_add_test(${arg_NAME}): DRIVES names @FIXTURE@ but no FIXTURE is given")
    endif()
    if(drives)
        string(REPLACE ";" "\\;" drives "${drives}")
        set_property(TEST ${arg_NAME} APPEND PROPERTY ENVIRONMENT "DOSKIT_DRIVES=${drives}")
    endif()
endfunction()
