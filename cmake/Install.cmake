# cmake --install: headers, the library and a package config for find_package(doskit).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS doskit EXPORT doskitTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Only what <doskit.h> includes, directly or through another public header:
# the install test checks that the installed headers are exactly that.
set(doskit_public_headers
    doskit.h
    platform/DosContract.h platform/Ascii.h platform/Extensions.h
    strings/DosString.h strings/DecimalDigits.h kernel/DosTypes.h kernel/DosCalls.h kernel/DosExtras.h paths/PathName.h
    files/DiskFile.h files/TextReader.h dirs/DirSearch.h dirs/DirWalker.h cmdline/ArgScanner.h
    text/Formatting.h)
if(NOT DOSKIT_REALMODE)
    list(APPEND doskit_public_headers platform/hosted/HostDos.h)
endif()
foreach(header IN LISTS doskit_public_headers)
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION include/doskit/${folder})
endforeach()
if(DOSKIT_REALMODE)
    # The runtime's C headers; its own workings stay out.
    install(DIRECTORY runtime/include/ DESTINATION include/doskit/runtime/include)
endif()
set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/doskit)
install(EXPORT doskitTargets NAMESPACE doskit:: DESTINATION ${cmake_dir})
install(FILES cmake/realmode.cmake cmake/com.ld cmake/DoskitTest.cmake cmake/DoskitFixture.cmake cmake/DoskitExpect.cmake
        DESTINATION ${cmake_dir})
configure_package_config_file(cmake/doskitConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/doskitConfig.cmake INSTALL_DESTINATION ${cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/doskitConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doskitConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/doskitConfigVersion.cmake DESTINATION ${cmake_dir})
