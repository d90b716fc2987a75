// UTF-8 to Windows-1252, shared by the database builder and the test
// support: both store every text of a reference database as these bytes.
#pragma once

#include <cstddef>
#include <string>

// Converts utf8 into out. On invalid UTF-8 (also overlong forms and
// surrogates), a NUL character or a character that Windows-1252 cannot hold,
// returns false with error set to "invalid UTF-8", "NUL character in a text"
// or "character U+XXXX cannot be written in Windows-1252" and at to the byte
// offset where it stands; out then holds the bytes converted so far.
bool Cp1252FromUtf8(const std::string& utf8, std::string& out, std::string& error, size_t& at);
