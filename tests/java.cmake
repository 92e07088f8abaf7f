# SPDX-License-Identifier: MIT
# The Java bridge's JVM tests. Our own stand-ins for the platform's Java classes (tests/java) are
# compiled with javac, and a GoogleTest program of their own (tests/jni), the only one linked with
# the JVM library, runs the bridge against them in a real JVM, alone and under the game's share
# button (hence the game library).
if(NOT JNI_FOUND)
  message(STATUS "No JDK found: the Java bridge tests are left out")
  return()
endif()
find_package(Java 11 REQUIRED COMPONENTS Development)

file(GLOB_RECURSE LONGHAUL_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/java/*.java)
set(LONGHAUL_JAVA_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java-classes)
set(LONGHAUL_JAVA_STAMP ${CMAKE_CURRENT_BINARY_DIR}/java-classes.stamp)
# The class folder is rebuilt whole, so a deleted stand-in leaves no stale class behind.
add_custom_command(OUTPUT ${LONGHAUL_JAVA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LONGHAUL_JAVA_CLASSES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LONGHAUL_JAVA_CLASSES}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 11 -encoding UTF-8 -Xlint:all -Werror
          -d ${LONGHAUL_JAVA_CLASSES} ${LONGHAUL_JAVA_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${LONGHAUL_JAVA_STAMP}
  DEPENDS ${LONGHAUL_JAVA_SOURCES}
  COMMENT "Compiling the Java stand-ins for the bridge tests"
  VERBATIM)
add_custom_target(longhaul_java_classes DEPENDS ${LONGHAUL_JAVA_STAMP})

file(GLOB_RECURSE JNI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jni/*.cpp)
add_executable(longhaul_jni_tests ${JNI_TEST_SOURCES})
target_compile_options(longhaul_jni_tests PRIVATE ${LONGHAUL_WARNINGS})
target_include_directories(longhaul_jni_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(longhaul_jni_tests PRIVATE lh_game lh_runtime ${JAVA_JVM_LIBRARY}
  GTest::gtest GTest::gtest_main)
target_compile_definitions(longhaul_jni_tests PRIVATE
  LONGHAUL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
  LONGHAUL_JAVA_CLASSES="${LONGHAUL_JAVA_CLASSES}")
get_filename_component(LONGHAUL_JVM_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)
set_target_properties(longhaul_jni_tests PROPERTIES BUILD_RPATH ${LONGHAUL_JVM_DIR})
add_dependencies(longhaul_jni_tests longhaul_java_classes)
# The sanitizer settings the JVM needs are built into the program (jni/SanitizerOptions.cpp).
gtest_discover_tests(longhaul_jni_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
