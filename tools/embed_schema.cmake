# Writes the schema script into a C++ source, so the builder runs on its own.
file(READ "${IN}" SCHEMA)
string(FIND "${SCHEMA}" ")ORVEN_SCHEMA\"" CLASH)
if(NOT CLASH EQUAL -1)
  message(FATAL_ERROR "${IN} holds the raw-string delimiter")
endif()
file(WRITE "${OUT}.tmp" "// Generated from tools/schema.sql; do not edit.\nextern const char* const kSchemaSql;\nconst char* const kSchemaSql = R\"ORVEN_SCHEMA(${SCHEMA})ORVEN_SCHEMA\";\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
