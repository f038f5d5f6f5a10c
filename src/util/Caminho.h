#pragma once
// File names are UTF-8 text everywhere in the system. This is the one door between
// that text and the file system: every open, check, rename and delete of a named
// file goes through here. On Windows a std::string handed to fopen, to the file
// streams or to std::filesystem::path is read in the ANSI code page, so a folder
// "Exportação" would be reported missing and "Contribuições.txt" written under a
// garbled name; here the text goes through char8_t to the wide API.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace util {

// The path named by a UTF-8 text, and back. Throws std::runtime_error with a
// Portuguese message when the text is not valid UTF-8 (Windows only: elsewhere a
// name is just bytes).
std::filesystem::path Caminho(std::string_view utf8);
std::string TextoDoCaminho(const std::filesystem::path& caminho);

// fopen of a UTF-8 name. On failure returns nullptr with the reason in `erro`.
// On Windows a file held for a moment by another program (an antivirus scanning a
// fresh file) is tried again for a short while.
std::FILE* AbreArquivo(const std::string& nome, const char* modo, std::error_code& erro);

// Deletes a file; a missing file is no error. Windows: retried like AbreArquivo.
std::error_code RemoveArquivo(const std::string& nome);

// Renames `origem` to `destino`, replacing an existing `destino` in one step: it
// holds either the old bytes or the new ones, never a mix or nothing. Windows: the
// rename reaches the disk before the call returns and is retried like AbreArquivo;
// a `destino` still held open by another program afterwards gives
// ERROR_SHARING_VIOLATION, and `destino` is left as it was.
std::error_code SubstituiArquivo(const std::string& origem, const std::string& destino);

// Makes the bytes written to the file reach the disk (fsync, FlushFileBuffers).
// A file system that cannot do it (some network shares) is no error.
std::error_code GravaNoDisco(const std::string& nome);

// Asks the system to start writing the file's last `bytes` bytes to the disk now,
// without waiting for them: a file written in batches then reaches the disk while
// the next batches are made, and GravaNoDisco at the end has little left to wait
// for. Only a hint: where the system has no such call it does nothing.
void AdiantaGravacaoNoDisco(std::FILE* arquivo, long long bytes);

}  // namespace util
