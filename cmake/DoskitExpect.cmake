# Runs a program and checks its exit code and, when files are named, its
# standard output and standard error against their texts (CR LF read as LF),
# then relays both streams, so that a test's regular expressions still see
# them. doskit_add_test's EXIT_CODE, OUTPUT and ERRORS come here:
#   cmake -DEXIT_CODE=n [-DOUTPUT=file] [-DERRORS=file] -P DoskitExpect.cmake -- PROGRAM [ARGUMENT...]

cmake_policy(VERSION 3.25)

# The words after "--", each as a bracket argument, so that none is split or
# joined on its way to the program (C:\ ends in a backslash).
set(words)
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_separator)
        set(equals "=")
        while(CMAKE_ARGV${i} MATCHES "]${equals}]")
            string(APPEND equals "=")
        endwhile()
        string(APPEND words " [${equals}[${CMAKE_ARGV${i}}]${equals}]")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(words STREQUAL "")
    message(FATAL_ERROR "DoskitExpect.cmake: no program after --")
endif()
cmake_language(EVAL CODE
    "execute_process(COMMAND${words} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)")

string(REPLACE "\r\n" "\n" out "${out}")
string(REPLACE "\r\n" "\n" err "${err}")
foreach(text IN ITEMS "${out}" "${err}")
    if(NOT text STREQUAL "")
        message("${text}")
    endif()
endforeach()
set(problems "")
if(NOT code STREQUAL EXIT_CODE)
    string(APPEND problems "exit code ${code}, not ${EXIT_CODE}\n")
endif()
foreach(check IN ITEMS "OUTPUT;out;standard output" "ERRORS;err;standard error")
    list(GET check 0 file)
    list(GET check 1 stream)
    list(GET check 2 what)
    if(DEFINED ${file})
        file(READ "${${file}}" expected)
        string(REPLACE "\r\n" "\n" expected "${expected}")
        if(NOT "${${stream}}" STREQUAL "${expected}")
            string(APPEND problems "${what} is not that of ${${file}}:\n${${stream}}\n")
        endif()
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "${problems}")
endif()
