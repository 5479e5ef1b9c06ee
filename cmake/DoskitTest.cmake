# doskit_add_test: a test of a utility that runs the same way on both targets:
# natively in a host build, under DOS through doskit-run in a real-mode build
# (the toolchain makes doskit-run the CMAKE_CROSSCOMPILING_EMULATOR, so a plain
# add_test does that too).
#
#   doskit_add_test(NAME name COMMAND target [ARGUMENT...]
#                   [FIXTURE folder] [DRIVES table] [WORKING_DIRECTORY folder]
#                   [EXIT_CODE n] [OUTPUT file] [ERRORS file])
#
# The arguments reach the program exactly as written, C:\\ (DOS's root, whose
# backslash a CMake list would join to the next argument) included.
# FIXTURE: a folder (relative to the current source folder) copied afresh
#   before each run, by a ctest fixture test named <name>.fixture; the copy
#   is drive C: unless DRIVES places it, written there as @FIXTURE@.
# DRIVES: the drive table as DOSKIT_DRIVES gives it, e.g.
#   "C=@FIXTURE@;D=${CMAKE_CURRENT_SOURCE_DIR}/data,cdrom,label=DATA";
#   the hosted DOS and doskit-run both read it from the environment.
# EXIT_CODE, OUTPUT, ERRORS: the test passes only when the program ends with
#   that exit code (ERRORLEVEL under DOS; 0 when only OUTPUT or ERRORS is
#   given) and writes exactly the text of that file (relative to the current
#   source folder) on standard output or standard error, the CR LF that DOS
#   writes read as LF. Without them ctest judges as for add_test: a non-zero
#   exit code fails, unless a property such as PASS_REGULAR_EXPRESSION or
#   WILL_FAIL says otherwise.
# Other ctest properties are set on the test as usual.
set(_doskit_fixture_script ${CMAKE_CURRENT_LIST_DIR}/DoskitFixture.cmake)
set(_doskit_expect_script ${CMAKE_CURRENT_LIST_DIR}/DoskitExpect.cmake)

# The code of a bracket argument holding text exactly, whatever it holds.
function(_doskit_bracket text out)
    set(equals "=")
    while(text MATCHES "]${equals}]")
        string(APPEND equals "=")
    endwhile()
    set(${out} "[${equals}[${text}]${equals}]" PARENT_SCOPE)
endfunction()

function(doskit_add_test)
    set(keywords NAME COMMAND FIXTURE DRIVES WORKING_DIRECTORY EXIT_CODE OUTPUT ERRORS)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;FIXTURE;DRIVES;WORKING_DIRECTORY;EXIT_CODE;OUTPUT;ERRORS"
                          "COMMAND")
    if(NOT arg_NAME OR NOT arg_COMMAND)
        message(FATAL_ERROR "doskit_add_test needs NAME and COMMAND")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "doskit_add_test: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    # The command's words from ARGV itself: arg_COMMAND is a list, in which an
    # argument ending in a backslash would escape the separator after it.
    set(program)
    set(words)
    set(in_command FALSE)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        set(word "${ARGV${i}}")
        if(word IN_LIST keywords)
            set(in_command FALSE)
            if(word STREQUAL "COMMAND")
                set(in_command TRUE)
            endif()
        elseif(in_command AND NOT DEFINED program)
            set(program "${word}")
        elseif(in_command)
            _doskit_bracket("${word}" quoted)
            string(APPEND words " ${quoted}")
        endif()
    endforeach()

    if(DEFINED arg_EXIT_CODE OR arg_OUTPUT OR arg_ERRORS)
        # The checking script runs the program: a target's file, behind the
        # emulator when there is one, as add_test would run it.
        set(run "${program}")
        if(TARGET ${program})
            set(run "${CMAKE_CROSSCOMPILING_EMULATOR};$<TARGET_FILE:${program}>")
        endif()
        if(NOT DEFINED arg_EXIT_CODE)
            set(arg_EXIT_CODE 0)
        endif()
        set(lead "${CMAKE_COMMAND}" "-DEXIT_CODE=${arg_EXIT_CODE}")
        foreach(stream OUTPUT ERRORS)
            if(arg_${stream})
                get_filename_component(file ${arg_${stream}} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
                list(APPEND lead "-D${stream}=${file}")
            endif()
        endforeach()
        list(APPEND lead -P "${_doskit_expect_script}" -- ${run})
        set(head)
        foreach(part IN LISTS lead)
            _doskit_bracket("${part}" quoted)
            string(APPEND head " ${quoted}")
        endforeach()
    else()
        _doskit_bracket("${program}" head)
        set(head " ${head}")
    endif()
    set(where)
    if(arg_WORKING_DIRECTORY)
        _doskit_bracket("${arg_WORKING_DIRECTORY}" quoted)
        set(where "WORKING_DIRECTORY ${quoted}")
    endif()
    _doskit_bracket("${arg_NAME}" name)
    cmake_language(EVAL CODE "add_test(NAME ${name} COMMAND${head}${words} ${where})")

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
