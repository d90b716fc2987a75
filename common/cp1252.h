// Windows-1252, the code page of every text in a reference database and of
// every text that crosses the engine and adapter boundary: the one table of
// the project, shared by the database builder, the client and the test
// support.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The character of a byte; nothing for the five bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<char32_t> Cp1252ToUnicode(unsigned char byte);
// The byte of a character; nothing when Windows-1252 has no byte for it.
std::optional<unsigned char> Cp1252FromUnicode(char32_t character);

// Converts utf8 into out. On invalid UTF-8 (also overlong forms and
// surrogates), a NUL character or a character that Windows-1252 cannot hold,
// returns false with error set to "invalid UTF-8", "NUL character in a text"
// or "character U+XXXX cannot be written in Windows-1252" and at to the byte
// offset where it stands; out then holds the bytes converted so far.
bool Cp1252FromUtf8(const std::string& utf8, std::string& out, std::string& error, size_t& at);
