// Each line against its register's layout in the file's version: the register exists, it has
// every field, and each field has the form the layout gives it (numbers, decimals, sizes,
// dates and periods, required fields, the guide's valid values).
#include "conferencia/Contexto.h"
#include "conferencia/Dispensas.h"

namespace conferencia {
namespace {

using leiaute::Campo;
using leiaute::Formato;
using leiaute::Registro;

// Pads the layout version to the three digits COD_VER uses, so 6 becomes "006".
std::string Versao(int v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), '0') + s;
}

// Pads the field's number to two digits for the messages, so field 5 named X reads "O campo 05
// (X)".
std::string NomeCampo(const Campo& c) {
    std::string n = std::to_string(c.numero);
    if (n.size() == 1) n = "0" + n;
    return "O campo " + n + " (" + std::string(c.nome) + ")";
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Reads the two digits at position i as a number; the caller must ensure both are digits and
// present.
int Dois(std::string_view t, std::size_t i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); }

// Reads the text as ddmmaaaa: year from positions 4 to 7, month from 2 to 3 and day from 0 to 1.
// It is true only when util::Data builds a non-empty date from them, so "29022023" is rejected
// when 2023 has no 29 February.
bool DataExiste(std::string_view t) {
    const int ano = Dois(t, 4) * 100 + Dois(t, 6);
    return !util::Data::FromYMD(ano, static_cast<unsigned>(Dois(t, 2)), static_cast<unsigned>(Dois(t, 0))).Vazia();
}

// A decimal number of the file ("1,65") or of the table ("1.65") in hundred-millionths;
// -1 when it is not one.
long long EmCentesimosDeMilionesimo(std::string_view t, char separador) {
    // The integer part takes another digit only while it is below 10^11, which keeps inteiro *
    // 10^8 inside a long long. At most eight decimals are read; a ninth, a second separator or any
    // other character gives -1.
    long long inteiro = 0, fracao = 0;
    int casas = 0;
    bool depois = false;
    for (char c : t) {
        if (c == separador && !depois) {
            depois = true;
        } else if (Digito(c) && (depois ? casas < 8 : inteiro < 100000000000LL)) {
            if (depois) {
                fracao = fracao * 10 + (c - '0');
                ++casas;
            } else {
                inteiro = inteiro * 10 + (c - '0');
            }
        } else {
            return -1;
        }
    }
    while (casas++ < 8) fracao *= 10;
    return inteiro * 100000000LL + fracao;
}

// Codes compare as text; a field with decimals compares as a number ("1,00" is the valid 1).
bool ValorValido(std::string_view valores, std::string_view v, bool numero) {
    // A file value that is not a decimal gives -1 here, and the valor >= 0 test below then rejects
    // every item of the list.
    const long long valor = numero ? EmCentesimosDeMilionesimo(v, ',') : 0;
    // The list is split at each comma; the table writes decimals with a dot, so the comma only
    // ever separates items.
    while (!valores.empty()) {
        const std::size_t virgula = valores.find(',');
        const std::string_view item = valores.substr(0, virgula);
        if (numero ? valor >= 0 && EmCentesimosDeMilionesimo(item, '.') == valor : item == v) return true;
        if (virgula == std::string_view::npos) break;
        valores.remove_prefix(virgula + 1);
    }
    return false;
}

// Rewrites the list for a message: ", " between items and a comma for the decimal point, so
// "1.00,2.50" is shown as "1,00, 2,50".
std::string ListaValores(std::string_view valores) {
    std::string s;
    for (char c : valores) {
        if (c == ',') s += ", ";
        else if (c == '.') s += ',';  // decimals as the file writes them
        else s += c;
    }
    return s;
}

class Campos final : public Verificacao {
public:
    explicit Campos(Contexto& c) : c_(c) {}

    // Each line gets at most one kind of finding at register level; only a register that exists in
    // the version and has the right field count has its fields checked one by one.
    void Linha(const LinhaEFD& l) override {
        const std::string_view reg = l.Reg();
        // No layout for the register in the file's version: it is either unknown in every version,
        // or it exists only in others.
        if (!l.forma) {
            const Registro* outra = leiaute::LocalizaQualquerVersao(reg);
            if (!outra) {
                Achado(l, "", "registro-desconhecido",
                       "O registro " + std::string(reg) + " não existe no leiaute da EFD-Contribuições.");
            } else {
                // Starting from the opposite ends of the version range lets min and max narrow to
                // the earliest first version and the latest last version among every entry for
                // this code.
                int primeira = leiaute::VersaoMaxima, ultima = leiaute::VersaoMinima;
                for (const Registro& r : leiaute::Registros()) {
                    if (r.codigo != reg) continue;
                    primeira = std::min<int>(primeira, r.versaoInicial);
                    ultima = std::max<int>(ultima, r.versaoFinal);
                }
                Achado(l, "", "registro-fora-da-versao",
                       "O registro " + std::string(reg) + " não existe na versão " + Versao(c_.versao) +
                           " do leiaute (COD_VER do 0000); existe nas versões " + Versao(primeira) + " a " +
                           Versao(ultima) + ".");
            }
            return;
        }
        // The layout lists fields without REG, so the line holds one field more than the layout's
        // list.
        const auto campos = leiaute::Campos(*l.forma);
        if (!l.camposConferem) {
            Achado(l, "", "qtd-campos",
                   "O registro " + std::string(reg) + " tem " + std::to_string(l.campos.size()) +
                       " campos; na versão " + Versao(c_.versao) + " do leiaute ele tem " +
                       std::to_string(campos.size() + 1) + " (REG incluído).");
            return;  // the fields would be read shifted
        }
        // Field i of the layout is the line's field i + 1, since field 0 is REG.
        for (std::size_t i = 0; i < campos.size(); ++i) Confere(l, campos[i], l.campos[i + 1]);
    }

    // This check keeps no state across lines, so there is nothing left to report at the end.
    void Fim() override {}

private:
    void Achado(const LinhaEFD& l, std::string_view campo, std::string_view regra, std::string mensagem) {
        c_.achados.Adiciona(l.numero, l.Reg(), campo, regra, std::move(mensagem));
    }

    // An empty field is judged only for being required. A number goes through ConfereNumero, which
    // measures its digits, while any other field is measured in characters. A size fault ends the
    // check, so the valid-values rule is applied only to values of an acceptable form.
    void Confere(const LinhaEFD& l, const Campo& c, std::string_view v) {
        if (v.empty()) {
            // The registers' notes exempt some documents (an NFC-e's participant, a cancelled one's values).
            if (c.obrigatorio && !dispensas_.Dispensado(l, c.nome))
                Achado(l, c.nome, "campo-obrigatorio", NomeCampo(c) + " é obrigatório e está vazio.");
            return;
        }
        if (c.tipo == leiaute::Tipo::Numero) {
            if (!ConfereNumero(l, c, v)) return;
        } else if (c.tamanhoFixo ? v.size() != c.tamanho : v.size() > c.tamanho) {
            Achado(l, c.nome, c.tamanhoFixo ? "tamanho-fixo" : "tamanho-maximo",
                   NomeCampo(c) + " tem " + std::to_string(v.size()) + " caracteres (" + Aspas(v) + "); o leiaute pede " +
                       (c.tamanhoFixo ? "exatamente " : "no máximo ") + std::to_string(c.tamanho) + ".");
            return;
        }
        // Only numeric fields with decimals compare by value; codes compare as text, so "01" does
        // not match "1".
        if (!c.valores.empty() && !ValorValido(c.valores, v, c.tipo == leiaute::Tipo::Numero && c.decimais > 0)) {
            Achado(l, c.nome, "valor-invalido",
                   NomeCampo(c) + " tem " + Aspas(v) + "; os valores válidos são " + ListaValores(c.valores) + ".");
        }
    }

    // False when the value is not a number at all (nothing else is said of it).
    bool ConfereNumero(const LinhaEFD& l, const Campo& c, std::string_view v) {
        // Counts digits, commas and the digits that come after a comma: "12,345" has five digits,
        // one comma and three decimals.
        std::size_t digitos = 0, virgulas = 0, decimais = 0;
        bool outro = false;
        for (char ch : v) {
            if (Digito(ch)) {
                ++digitos;
                if (virgulas) ++decimais;
            } else if (ch == ',') {
                ++virgulas;
            } else {
                outro = true;
            }
        }
        if (outro || virgulas > 1 || v.front() == ',' || v.back() == ',') {
            Achado(l, c.nome, "numero",
                   NomeCampo(c) + " é numérico e tem " + Aspas(v) +
                       ": só algarismos e uma vírgula decimal, sem sinal, ponto ou separador de milhar.");
            return false;
        }
        // A negative decimais marks a field with no decimal part at all, so even "5,0" is refused.
        if (virgulas && c.decimais < 0) {
            Achado(l, c.nome, "decimais", NomeCampo(c) + " não admite casas decimais e tem " + Aspas(v) + ".");
            return false;
        }
        // Too many decimals is reported but the checks go on; "1,234" against two allowed decimals
        // is reported with 3.
        if (decimais > static_cast<std::size_t>(std::max<int>(c.decimais, 0))) {
            Achado(l, c.nome, "decimais",
                   NomeCampo(c) + " tem " + std::to_string(decimais) + " casas decimais (" + Aspas(v) +
                       "); o leiaute admite no máximo " + std::to_string(c.decimais) + ".");
        }
        // The size counts digits and not the comma. A non-fixed field with size 0 has no upper
        // limit.
        if (c.tamanhoFixo ? digitos != c.tamanho : (c.tamanho > 0 && digitos > c.tamanho)) {
            Achado(l, c.nome, c.tamanhoFixo ? "tamanho-fixo" : "tamanho-maximo",
                   NomeCampo(c) + " tem " + std::to_string(digitos) + " algarismos (" + Aspas(v) + "); o leiaute pede " +
                       (c.tamanhoFixo ? "exatamente " : "no máximo ") + std::to_string(c.tamanho) + ".");
            return false;
        }
        // Format faults are reported but still return true, so the value list is checked as well.
        switch (c.formato) {
            case Formato::Livre:
            case Formato::Ano:
                break;
            case Formato::Data:
                if (!DataExiste(v))
                    Achado(l, c.nome, "data", NomeCampo(c) + " tem " + Aspas(v) + ", que não é uma data ddmmaaaa que exista.");
                break;
            case Formato::Periodo:
                // Only the month, in the first two digits, is checked: "132023" fails, "012023"
                // passes.
                if (Dois(v, 0) < 1 || Dois(v, 0) > 12)
                    Achado(l, c.nome, "periodo", NomeCampo(c) + " tem " + Aspas(v) + ", que não é um período mmaaaa.");
                break;
            case Formato::Hora:
                if (v.size() != 6 || Dois(v, 0) > 23 || Dois(v, 2) > 59 || Dois(v, 4) > 59)
                    Achado(l, c.nome, "hora", NomeCampo(c) + " tem " + Aspas(v) + ", que não é uma hora hhmmss.");
                break;
        }
        return true;
    }

    // The shared context gives the file's version and takes every finding.
    Contexto& c_;
    Dispensas dispensas_;
};

}  // namespace

// Builds the field check over the context shared with the other checks.
std::unique_ptr<Verificacao> NovaVerificacaoCampos(Contexto& contexto) { return std::make_unique<Campos>(contexto); }

}  // namespace conferencia
