#pragma once
// The revenue natures (NAT_REC) of M410/M810, which the ERP does not hold: a list the user
// keeps beside the configuration file, one line per item code or NCM prefix of a company,
// with the nature's account. Read once per run; a malformed line stops the run with the
// file's name and the line's number.
//
//   # EMPRESA;CST;ITEM;NCM;NAT_REC;COD_CTA;DESCRICAO
//   0001;06;;1006;101;3.1.01.002;Arroz
//   0001;;000123;;999;3.1.01.005;
//   0001;08;;;201;3.1.01.009;
//
// ITEM is an item code (0200 COD_ITEM), NCM the start of an item's NCM; both empty make the
// line the company's nature for every revenue of its CST (CST then required). CST empty: any of
// 04, 06, 07, 08 and 09. COD_CTA empty: the account of the document line. DESCRICAO, when
// given, is the M410 DESC_COMPL.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace exportacao {

inline constexpr const char* kArquivoNaturezasReceita = "NaturezasReceita.txt";

class ENaturezasReceitaErro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TNaturezaReceita {
    std::string empresa;
    std::string cst;        // "" or "04", "06", "07", "08", "09"
    std::string item;       // an item code, or ""
    std::string ncm;        // an NCM prefix (digits), or ""
    std::string natRec;     // three characters
    std::string conta;      // COD_CTA, or "" for the document line's
    std::string descricao;  // DESC_COMPL, or ""
    int linha = 0;          // line of the file
};

class TNaturezasReceita {
public:
    TNaturezasReceita() = default;
    // Reads the list; a missing file is an empty list (every exempt revenue then has no nature).
    static TNaturezasReceita Le(const std::filesystem::path& arquivo);
    // The same from text (UTF-8 or Windows-1252); `arquivo` names it in the messages.
    static TNaturezasReceita DeTexto(std::string_view texto, const std::string& arquivo);

    // The nature of a revenue: the company's line for the item code first, then the one of the
    // longest NCM prefix, then the CST's default; at each step a line with the revenue's CST
    // before one without. nullptr when none fits.
    const TNaturezaReceita* Localiza(const std::string& empresa, const std::string& cst, const std::string& item,
                                     const std::string& ncm) const;

    const std::string& Arquivo() const { return arquivo_; }
    const std::vector<TNaturezaReceita>& Linhas() const { return linhas_; }

private:
    std::string arquivo_;
    std::vector<TNaturezaReceita> linhas_;
};

}  // namespace exportacao
