// The fixture's schema and data on the server: the documents statement type-checks
// and returns the document families the export dispatches on.
#include <map>
#include <set>

#include "BancoTeste.h"
#include "GeradorERP.h"
#include "common/ConsultaDocumentos.h"
#include "erpdata/ContextoERP.h"
#include "util/Util.h"

namespace {

// The check digit of an NF-e / CT-e access key, computed here apart from the
// fixture: weights 4, 3, 2, 9, 8, ..., 2 from the left, remainders 0 and 1 give 0.
char DigitoDaChave(const std::string& quarentaETres) {
    int soma = 0;
    for (size_t i = 0; i < quarentaETres.size(); ++i) soma += (quarentaETres[i] - '0') * (2 + (42 - static_cast<int>(i)) % 8);
    const int resto = soma % 11;
    return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

class GeradorBanco : public teste::BancoTeste {
protected:
    void Gera(bool hostil, int documentos = 120) {
        fixture::OpcoesGerador o;
        o.documentos = documentos;
        o.itens = 4;
        o.semente = 7;
        o.hostil = hostil;
        fixture::CriaEsquema(db_, o.empresas);
        fixture::GeraDados(db_, o);
    }

    // Opens the documents statement of January 2024 (the fixture's month) for a company.
    void AbreDocumentos(erpdata::TTIQuery& q, erpdata::TContextoERP& ctx, const std::string& entrada, bool zerado = true) {
        ctx.EntradaEmpresa = entrada;
        ctx.CarregaArqLocal();
        ctx.sEmp = ctx.NomeTabela("");
        q.SetSQL(teste::ConsultaDocumentos(ctx, util::Data::FromYMD(2024, 1, 1), util::Data::FromYMD(2024, 1, 31), zerado));
        q.Open();
    }
};

}  // namespace

TEST_F(GeradorBanco, ConsultaDeDocumentosSobreOsDadosGerados) {
    ASSERT_EQ(DigitoDaChave("5206043300991100250655012000000780026730161"), '5') << "the NF-e manual's example key";
    Gera(false);
    erpdata::TContextoERP ctx(db_);
    erpdata::TTIQuery q(&db_);
    AbreDocumentos(q, ctx, "0001 - COMERCIAL VELMORA 1 LTDA");
    ASSERT_EQ(q.FieldCount(), 152);
    EXPECT_EQ(q.FieldName(0), q.FieldName(0));
    ASSERT_GT(q.RecordCount(), 50);

    std::set<std::string> modelos, emissao, situacao;
    // Per document: its rows, and the item count each row carries.
    std::map<std::string, std::pair<int64_t, std::set<int64_t>>> itensPorDoc;
    auto abrevi = q.FieldByName("ABREVI"), tpEmi = q.FieldByName("TP_EMI"), sit = q.FieldByName("SITUACAO");
    auto nota = q.FieldByName("NOTA"), credor = q.FieldByName("CREDOR"), nr = q.FieldByName("NR_ITENS");
    auto entrada = q.FieldByName("DT_ENTRADA"), danfe = q.FieldByName("DANFE"), cnpj = q.FieldByName("CNPJ_EMP");
    auto cnpjPart = q.FieldByName("CNPJ"), codigo = q.FieldByName("CODIGO"), unidade = q.FieldByName("UNIDADE");
    for (q.First(); !q.Eof(); q.Next()) {
        modelos.insert(abrevi.AsString());
        emissao.insert(tpEmi.AsString());
        situacao.insert(sit.AsString());
        if (tpEmi.AsString() == "1") {
            EXPECT_GE(entrada.AsDate(), util::Data::FromYMD(2024, 1, 1));
            EXPECT_LE(entrada.AsDate(), util::Data::FromYMD(2024, 1, 31));
        }
        std::string chave = danfe.AsString();
        EXPECT_TRUE(chave.empty() || chave.size() == 44) << chave;
        if (chave.size() == 44) {
            EXPECT_EQ(chave.back(), DigitoDaChave(chave.substr(0, 43))) << chave;
            // The key names its issuer: the participant, or the company on its own documents.
            const std::string emissor = tpEmi.AsString() == "1" ? cnpjPart.AsString() : cnpj.AsString();
            EXPECT_EQ(chave.substr(6, 14), util::LimpaPontuacao(emissor)) << chave;
        }
        // Every item line has its unit.
        if (!codigo.IsNull()) {
            EXPECT_FALSE(unidade.AsString().empty()) << nota.AsString() << " " << codigo.AsString();
        }
        EXPECT_EQ(cnpj.AsString().size(), 18u);
        auto& [linhas, contagens] = itensPorDoc[tpEmi.AsString() + nota.AsString() + "/" + credor.AsString()];
        ++linhas;
        contagens.insert(nr.AsInteger());
    }
    // NR_ITENS: every row of a document carries the same count, the count of its item
    // rows: the clean fixture exports no line the ERP leaves out of its totals (EMPENHO
    // X or empty, --hostil), which would part a document from the sum of its items.
    for (const auto& [doc, d] : itensPorDoc) {
        const auto& [linhas, contagens] = d;
        EXPECT_EQ(contagens.size(), 1u) << doc;
        EXPECT_EQ(*contagens.begin(), linhas) << doc;
    }
    EXPECT_EQ(emissao, (std::set<std::string>{"0", "1"}));
    EXPECT_EQ(situacao.count("C"), 0u) << "cancelled documents are never selected";
    for (const char* m : {"55", "01", "06", "57", "99"}) EXPECT_TRUE(modelos.count(m)) << "sem modelo " << m;

    // Only documents with PIS and COFINS when zeroed ones are not asked for.
    erpdata::TTIQuery semZerados(&db_);
    AbreDocumentos(semZerados, ctx, "0001 - COMERCIAL VELMORA 1 LTDA", false);
    EXPECT_LT(semZerados.RecordCount(), q.RecordCount());

    // The second company reads its own tables (and the shared catalogues through ARQLOCAL).
    erpdata::TTIQuery q2(&db_);
    AbreDocumentos(q2, ctx, "0002 - COMERCIAL VELMORA 2 LTDA");
    EXPECT_GT(q2.RecordCount(), 50);
    EXPECT_EQ(ctx.NomeTabela("CIDADE"), "CIDADE_001");
    EXPECT_EQ(ctx.NomeTabela("NOTA"), "NOTA0002");
    EXPECT_NE(q2.FieldByName("CNPJ_EMP").AsString(), q.FieldByName("CNPJ_EMP").AsString());
}

TEST_F(GeradorBanco, ParametrosConfiguracoesEContas) {
    Gera(false, 20);
    erpdata::TContextoERP ctx(db_);
    ctx.EntradaEmpresa = "0001 - COMERCIAL VELMORA 1 LTDA";
    ctx.CarregaArqLocal();
    ctx.sEmp = ctx.NomeTabela("");
    EXPECT_EQ(ctx.BuscaParametro("FIN", 40), "S");
    std::string contador = ctx.BuscaParametro("FAT", 270);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM " + ctx.NomeTabela("ENTIDADE") + " WHERE CODCLI = " + erpdata::TContextoERP::Aspas(contador)), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM SPED_CONFIG WHERE EMPRESA = '0001'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM SPED_CONFIG WHERE EMPRESA = '0002'"), 0);

    // The account statements, with their empty-text comparisons.
    erpdata::TTIQuery q(&db_);
    q.AddSQL("SELECT MAX(CONTA_CONTC.CODIGO) AS CONTAC, MAX(CONTA_CONTD.CODIGO) AS CONTAD, NAT_CONTA.CODIGO FROM " + ctx.NomeTabela("NAT_CONTA") + " NAT_CONTA");
    q.AddSQL("LEFT JOIN " + ctx.NomeTabela("CONTA_CONT") + " CONTA_CONTC ON (NAT_CONTA.CONTA_C = CONTA_CONTC.CODIGO AND CONTA_CONTC.CT_RESULT = 'S' AND CONTA_CONTC.CONTA2 <> '')");
    q.AddSQL("LEFT JOIN " + ctx.NomeTabela("CONTA_CONT") + " CONTA_CONTD ON (NAT_CONTA.CONTA_D = CONTA_CONTD.CODIGO AND CONTA_CONTD.CT_RESULT = 'S' AND CONTA_CONTD.CONTA2 <> '')");
    q.AddSQL("WHERE 1=1");
    q.AddSQL("GROUP BY NAT_CONTA.CODIGO");
    q.Open();
    ASSERT_TRUE(q.Locate("CODIGO", {"NC08"}));
    EXPECT_EQ(q.FieldByName("CONTAC").AsString(), "3.1.01.001");
    ASSERT_TRUE(q.Locate("CODIGO", {"NC01"}));
    EXPECT_EQ(q.FieldByName("CONTAD").AsString(), "4.1.01.002");
    EXPECT_TRUE(q.FieldByName("CONTAC").IsNull()) << "balance sheet account";
    ASSERT_TRUE(q.Locate("CODIGO", {"NC14"}));
    EXPECT_TRUE(q.FieldByName("CONTAC").IsNull()) << "an account without referential account never qualifies";

    // Interest receipts of the period.
    erpdata::TTIQuery r(&db_);
    r.AddSQL("SELECT SUM(RB.JUROS) AS JUROS, MAX(RB.DT_PAGTO) AS DT_EMISSAO");
    r.AddSQL("FROM " + ctx.NomeTabela("RECEBERB") + " RB");
    r.AddSQL("WHERE RB.JUROS > 0");
    r.AddSQL("AND RB.DT_PAGTO >= '01/01/2024'");
    r.AddSQL("AND RB.DT_PAGTO <= '01/31/2024'");
    r.Open();
    EXPECT_GT(r.FieldByName("JUROS").AsCurrency().Raw(), 0);
    EXPECT_EQ(r.FieldByName("DT_EMISSAO").AsDate(), util::Data::FromYMD(2024, 1, 31));
}

TEST_F(GeradorBanco, DadosHostisPassamIntactos) {
    Gera(true, 80);
    erpdata::TContextoERP ctx(db_);
    erpdata::TTIQuery q(&db_);
    AbreDocumentos(q, ctx, "0001 - COMERCIAL VELMORA 1 LTDA");
    ASSERT_GT(q.RecordCount(), 0);
    bool aspas = false, barra = false, quebra = false, foraDe1252 = false, longo = false, nulo = false;
    for (q.First(); !q.Eof(); q.Next()) {
        for (const char* c : {"NOME", "DESCRICAO", "ENDERECO", "EMAIL", "DESC_NAT", "LOGR_CEP"}) {
            auto f = q.FieldByName(c);
            std::string v = f.AsString();
            aspas |= v.find('\'') != std::string::npos;
            barra |= v.find('|') != std::string::npos;
            quebra |= v.find('\n') != std::string::npos;
            foraDe1252 |= v.find("中文") != std::string::npos;
            longo |= v.size() >= 500;
            nulo |= f.IsNull();
        }
    }
    EXPECT_TRUE(aspas && barra && quebra && foraDe1252 && longo && nulo);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ENTIDADE0001 WHERE CODCLI = " + erpdata::TContextoERP::Aspas("A'B|C")), 1);
    // Outgoing item lines outside the ERP's count (EMPENHO X or empty): an outgoing
    // document counts only its 'N' lines, never more than its rows.
    std::map<std::string, std::pair<int64_t, int64_t>> saidas;  // rows, NR_ITENS
    auto tpEmi = q.FieldByName("TP_EMI"), nota = q.FieldByName("NOTA"), nr = q.FieldByName("NR_ITENS");
    for (q.First(); !q.Eof(); q.Next()) {
        if (tpEmi.AsString() != "0") continue;
        auto& [linhas, contagem] = saidas[nota.AsString()];
        ++linhas;
        contagem = nr.AsInteger();
    }
    bool linhaNaoContada = false;
    for (const auto& [doc, d] : saidas) {
        EXPECT_LE(d.second, d.first) << doc;
        linhaNaoContada |= d.second < d.first;
    }
    EXPECT_TRUE(linhaNaoContada) << "the hostile fixture has item lines outside the ERP's count";
}
