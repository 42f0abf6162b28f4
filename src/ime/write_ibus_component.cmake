# Writes the input-method server's component file for the engine at KORAVEN_IME_PROGRAM:
# needs KORAVEN_IME_PROGRAM, KORAVEN_VERSION, KORAVEN_COMPONENT_TEMPLATE and KORAVEN_COMPONENT_FILE.
# The server splits <exec> as a shell would, so a path with a character special to it is quoted;
# then the whole is escaped for XML.
set(exec "${KORAVEN_IME_PROGRAM}")
if(exec MATCHES "[^A-Za-z0-9_./+-]")
  string(REPLACE "'" "'\\''" exec "${exec}")
  set(exec "'${exec}'")
endif()
string(REPLACE "&" "&amp;" exec "${exec}")
string(REPLACE "<" "&lt;" exec "${exec}")
string(REPLACE ">" "&gt;" exec "${exec}")
set(KORAVEN_IME_EXEC "${exec}")
configure_file("${KORAVEN_COMPONENT_TEMPLATE}" "${KORAVEN_COMPONENT_FILE}" @ONLY)
