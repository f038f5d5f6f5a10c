// The layout table itself: the rows must describe a layout the writer and the check can rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "leiaute/Leiaute.h"

using namespace leiaute;

namespace {

// Builds the label used in failure messages: the register code followed by its version range, for
// example "0110 (2-6)" for a form valid from version 2 to 6.
std::string Nome(const Registro& r) {
    return std::string(r.codigo) + " (" + std::to_string(r.versaoInicial) + "-" + std::to_string(r.versaoFinal) + ")";
}

}  // namespace

// For every register form in the table, walks its fields in order. Field numbers start at 2, and
// each index i must carry number i + 2, so a gap or a repeated number shifts every later field and
// fails. Text fields must have no decimals, a positive maximum and free format. Numeric fields
// allow at most 8 decimals. Date and period formats need fixed sizes of 8 and 6.
TEST(LeiauteTabela, CamposNumeradosSemBuracosComTiposETamanhosConhecidos) {
    for (const Registro& r : Registros()) {
        const auto campos = Campos(r);
        EXPECT_FALSE(campos.empty()) << Nome(r);
        std::set<std::string_view> nomes;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const Campo& c = campos[i];
            const std::string onde = Nome(r) + " " + std::string(c.nome);
            EXPECT_EQ(c.numero, i + 2) << onde;
            // insert reports false as its second member when the name is already in the set, which
            // catches a name used twice in one register.
            EXPECT_TRUE(nomes.insert(c.nome).second) << onde << ": name repeated";
            EXPECT_TRUE(c.tipo == Tipo::Texto || c.tipo == Tipo::Numero) << onde;
            if (c.tamanhoFixo) {
                EXPECT_GT(c.tamanho, 0u) << onde;
            }
            if (c.tipo == Tipo::Texto) {
                EXPECT_EQ(c.decimais, -1) << onde << ": a text has no decimals";
                EXPECT_GT(c.tamanho, 0u) << onde << ": a text always has a maximum";
                EXPECT_EQ(c.formato, Formato::Livre) << onde;
            } else {
                EXPECT_LE(c.decimais, 8) << onde;
            }
            if (c.formato == Formato::Data) {
                EXPECT_TRUE(c.tamanhoFixo && c.tamanho == 8) << onde;
            }
            if (c.formato == Formato::Periodo) {
                EXPECT_TRUE(c.tamanhoFixo && c.tamanho == 6) << onde;
            }
            // -1 marks "no decimals". A date or period is written as digits only, so a decimal
            // count there would contradict its format.
            if (c.formato != Formato::Livre) {
                EXPECT_EQ(c.decimais, -1) << onde;
            }
            // Valid values are whole codes separated by commas.
            if (!c.valores.empty()) {
                EXPECT_NE(c.valores.front(), ',') << onde;
                EXPECT_NE(c.valores.back(), ',') << onde;
                EXPECT_EQ(c.valores.find(",,"), std::string_view::npos) << onde;
            }
        }
    }
}

// Each form must lie inside the supported version range, and its code must start with its block
// letter. A non-empty parent is checked in every version the child covers, because the parent may
// change form between versions. In each of those versions it must exist, sit one level up, share
// the block, and come earlier in the table.
TEST(LeiauteTabela, CadaRegistroSobUmPaiQueExisteNasMesmasVersoes) {
    for (const Registro& r : Registros()) {
        EXPECT_TRUE(r.versaoInicial >= VersaoMinima && r.versaoInicial <= r.versaoFinal && r.versaoFinal <= VersaoMaxima)
            << Nome(r);
        EXPECT_EQ(r.codigo[0], r.bloco) << Nome(r);
        // An empty parent means the register hangs from the file itself, so its level can only be
        // 0 or 1.
        if (r.pai.empty()) {
            // Only the file's and the blocks' openers and closers sit under the file itself.
            EXPECT_LE(r.nivel, 1) << Nome(r);
            continue;
        }
        for (int v = r.versaoInicial; v <= r.versaoFinal; ++v) {
            const Registro* pai = Localiza(r.pai, v);
            // ASSERT rather than EXPECT, because the next lines dereference pai.
            ASSERT_NE(pai, nullptr) << Nome(r) << ": parent " << r.pai << " missing in version " << v;
            EXPECT_EQ(pai->nivel + 1, r.nivel) << Nome(r);
            EXPECT_EQ(pai->bloco, r.bloco) << Nome(r);
            EXPECT_LT(pai->ordem, r.ordem) << Nome(r) << ": a parent comes before its children";
        }
    }
}

// Forms of one code must be adjacent, with no gap or overlap between their versions. For example,
// forms 1-2 then 3-6 pass. Forms 1-2 then 4-6 fail because 2 + 1 != 4, and 1-3 then 3-6 fail as an
// overlap.
TEST(LeiauteTabela, FormasDeUmRegistroJuntasESemVersoesSobrepostas) {
    // Holds the last versaoFinal seen for each code. anterior keeps the code of the row just
    // before.
    std::map<std::string_view, int> ultimaVersao;
    std::string_view anterior;
    for (const Registro& r : Registros()) {
        auto it = ultimaVersao.find(r.codigo);
        if (it != ultimaVersao.end()) {
            // Reached only when the code was already seen, so anterior is never the empty initial
            // value here.
            EXPECT_EQ(anterior, r.codigo) << Nome(r) << ": the forms of a register sit next to each other";
            EXPECT_EQ(it->second + 1, r.versaoInicial) << Nome(r) << ": forms follow each other without gaps";
        }
        ultimaVersao[r.codigo] = r.versaoFinal;
        anterior = r.codigo;
    }
}

// The first loop requires each row's block position in OrdemBlocos never to go back. The second
// loop requires every block to have an opener "X001" and a closer "X990" at level 1 in each
// version where the block exists.
TEST(LeiauteTabela, BlocosNaOrdemDoArquivoComAberturaEEncerramento) {
    std::size_t posicao = 0;
    for (const Registro& r : Registros()) {
        const std::size_t p = OrdemBlocos.find(r.bloco);
        ASSERT_NE(p, std::string_view::npos) << Nome(r);
        EXPECT_GE(p, posicao) << Nome(r) << ": blocks in the file's order";
        posicao = p;
    }
    for (char bloco : OrdemBlocos) {
        // For block 'C' these build "C001" and "C990".
        const std::string abre = std::string(1, bloco) + "001";
        const std::string fecha = std::string(1, bloco) + "990";
        for (int v = VersaoMinima; v <= VersaoMaxima; ++v) {
            // Block P came with layout 002, block I with 003.
            if ((bloco == 'P' && v < 2) || (bloco == 'I' && v < 3)) continue;
            const Registro* a = Localiza(abre, v);
            const Registro* f = Localiza(fecha, v);
            ASSERT_NE(a, nullptr) << abre << " v" << v;
            ASSERT_NE(f, nullptr) << fecha << " v" << v;
            EXPECT_EQ(a->nivel, 1);
            EXPECT_EQ(f->nivel, 1);
            // The opener's first field after REG must be IND_MOV, and the closer's must be a
            // QTD_LIN_ count.
            EXPECT_EQ(Campos(*a).front().nome, "IND_MOV") << abre;
            EXPECT_EQ(Campos(*f).front().nome.substr(0, 8), "QTD_LIN_") << fecha;
        }
    }
}

// Each case names a code and a version, says whether a form exists there, and gives its field
// count. A count of 0 skips the count check, as in the cases that exist but only test presence.
// Lookups are exact: "c100", an unknown code and an empty code find nothing.
TEST(LeiauteTabela, LocalizaPorVersao) {
    struct Caso {
        std::string_view codigo;
        int versao;
        bool existe;
        std::size_t campos;  // after REG, when it exists
    };
    const Caso casos[] = {
        {"0000", 1, true, 13}, {"0000", 6, true, 13},
        {"9999", 6, true, 1},
        {"0110", 2, true, 3},  {"0110", 3, true, 4},
        {"M210", 4, true, 12}, {"M210", 5, true, 15},
        {"M610", 4, true, 12}, {"M610", 6, true, 15},
        {"C500", 5, true, 13}, {"C500", 6, true, 14},
        {"0900", 5, false, 0}, {"0900", 6, true, 0},
        {"1011", 5, false, 0}, {"1011", 6, true, 0},
        {"M215", 4, false, 0}, {"M215", 5, true, 0},
        {"1050", 4, false, 0}, {"1050", 5, true, 0},
        {"C999", 6, false, 0}, {"XYZ", 6, false, 0}, {"c100", 6, false, 0}, {"", 6, false, 0},
    };
    for (const Caso& c : casos) {
        const Registro* r = Localiza(c.codigo, c.versao);
        EXPECT_EQ(r != nullptr, c.existe) << c.codigo << " v" << c.versao;
        // r is checked first, because cases that exist only for a later version return nullptr
        // here.
        if (r && c.campos) {
            EXPECT_EQ(Campos(*r).size(), c.campos) << c.codigo << " v" << c.versao;
        }
    }
    // With no version given, M210 must resolve to the same table entry as its version-6 form,
    // compared by address.
    EXPECT_EQ(LocalizaQualquerVersao("M210"), Localiza("M210", 6));
    EXPECT_EQ(LocalizaQualquerVersao("C9X9"), nullptr);
}
