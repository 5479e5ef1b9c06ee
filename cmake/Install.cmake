# cmake --install: headers, the library and a package config for find_package(doskit).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS doskit EXPORT doskitTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES doskit.h DESTINATION include/doskit)
foreach(dir IN ITEMS ${DOSKIT_PORTABLE_DIRS} platform)
    install(DIRECTORY ${dir}/ DESTINATION include/doskit/${dir}
            FILES_MATCHING PATTERN "*.h")
endforeach()
if(DOSKIT_REALMODE)
    # The runtime's C headers; its own workings stay out.
    install(DIRECTORY runtime/include/ DESTINATION include/doskit/runtime/include)
endif()
set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/doskit)
install(EXPORT doskitTargets NAMESPACE doskit:: DESTINATION ${cmake_dir})
install(FILES cmake/realmode.cmake cmake/com.ld cmake/DoskitTest.cmake cmake/DoskitFixture.cmake
        DESTINATION ${cmake_dir})
configure_package_config_file(cmake/doskitConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/doskitConfig.cmake INSTALL_DESTINATION ${cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/doskitConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doskitConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/doskitConfigVersion.cmake DESTINATION ${cmake_dir})
