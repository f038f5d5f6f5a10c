#pragma once
// The few facts the system asks of the operating system, kept in one place: the
// spellings that differ between Windows and POSIX (getpid, isatty, the command line,
// the console's code page, error codes) live behind these functions.
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace util {

// Folder of the running program (UTF-8), ending in a path separator.
std::string PastaDoPrograma();

// A Portuguese description of an errno value, for messages such as "disco cheio"
// instead of the C library's English text.
std::string DescricaoErroSistema(int codigoErrno);
// The same for an error code read through its category: a Windows system code
// (ERROR_SHARING_VIOLATION...) is not an errno. Never text in another code page.
std::string DescricaoErroSistema(const std::error_code& erro);

// The identifier of this process.
long IdDoProcesso();

// Whether the stream is a terminal (a console on Windows).
bool EhTerminal(std::FILE* fluxo);

// The program's arguments in UTF-8, the program name first. On Windows they are read
// from the wide command line: argv there holds them in the ANSI code page, which
// loses every character outside it.
std::vector<std::string> ArgumentosUtf8(int argc, char** argv);

// While it lives, the console reads and shows UTF-8 (Windows; nothing elsewhere), so
// the program's UTF-8 messages print as written. The previous code pages come back
// at its end.
class ConsoleUtf8 {
public:
    ConsoleUtf8();
    ~ConsoleUtf8();
    ConsoleUtf8(const ConsoleUtf8&) = delete;
    ConsoleUtf8& operator=(const ConsoleUtf8&) = delete;

private:
    unsigned entrada_ = 0;
    unsigned saida_ = 0;
};

}  // namespace util
