# SPDX-License-Identifier: MIT
# The installed game, tried from a temporary prefix (tools/check_install.sh says what it checks).
add_test(NAME install.prefix_run_and_validate
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(install.prefix_run_and_validate PROPERTIES TIMEOUT 300)
