# Read by ctest: one test per case of a folder's real-mode programs and one
# per program, each reading what the folder's emulator session filed (see
# run-dos-tests.sh). Set by the including file: emulator, folder, programs
# (the .COM paths), results, cat.
foreach(program IN LISTS programs)
    get_filename_component(stem ${program} NAME_WE)
    get_filename_component(dir ${program} DIRECTORY)
    string(TOUPPER ${stem} name)
    set(tests ${name}.COM)
    if(EXISTS ${dir}/${stem}.cases)
        file(STRINGS ${dir}/${stem}.cases cases LENGTH_MINIMUM 1)
        list(APPEND tests ${cases})
    endif()
    foreach(test IN LISTS tests)
        add_test(${emulator}.${folder}.${test} ${cat} ${results}/${test})
        set_tests_properties(${emulator}.${folder}.${test} PROPERTIES
            FIXTURES_REQUIRED ${emulator}.${folder}
            LABELS ${emulator}
            PASS_REGULAR_EXPRESSION "\\[       OK \\]"
            FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]"
            SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endforeach()
endforeach()
