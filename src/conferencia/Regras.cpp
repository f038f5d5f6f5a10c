/*
 * Holds the fixed catalogue of every rule the conferência checks can report. Each row pairs a code
 * with its gravidade, the section of the guide it rests on and a short statement of what a file
 * must do. Checks name a rule only by its code string, such as the "participante-inexistente" or
 * "chave-duplicada" the reference check passes with each finding. RegraPorCodigo turns such a
 * string back into its row, Regras hands out the whole catalogue in table order, and NomeGravidade
 * gives the word shown for a gravidade. The table is constant data with static storage, so nothing
 * here keeps state between calls and no call order is needed.
 */
#include "conferencia/Regras.h"

#include <cstdio>
#include <cstdlib>

namespace conferencia {
namespace {

// Short aliases so each row of the table stays readable on one or two lines. Every rule below
// takes E except the rows marked A, so adding a rule means choosing one of these two and a code
// not already used, since lookups by code stop at the first match.
constexpr Gravidade E = Gravidade::Erro;
// Only two rows use it, conta-recomendada and detalhe-dos-ajustes. The first shares its
// description with conta-obrigatoria, and their section texts split them by period (until October
// 2017 for the warning, from November 2017 for the error); which of the two a file gets is decided
// by the check that reports them, not by this table.
constexpr Gravidade A = Gravidade::Advertencia;

// Sections are those of the guide, version 1.35: "Cap. II" is "Informações para geração dos
// arquivos", "Cap. III" is "Blocos e Registros".
constexpr Regra kRegras[] = {
    // 1. The file as a whole.
    {"arquivo-vazio", E, "Cap. II, 1.1", "o arquivo começa em 0000 e termina em 9999"},
    {"nao-e-efd", E, "Cap. III, Registro 0000", "a primeira linha é o registro 0000"},
    {"bom", E, "Cap. II, 2.1 a", "texto sem marca de ordem de bytes (BOM)"},
    {"fim-de-linha", E, "Cap. II, 2.1 g", "cada linha termina em CR LF"},
    {"forma-da-linha", E, "Cap. II, 2.1 c e e", "cada linha é |REG|campo|...|"},
    {"caractere-invalido", E, "Cap. II, Seção 3 a", "sem caracteres não imprimíveis (0 a 31) nos campos"},
    {"linha-longa", E, "Cap. II, Seção 3", "linha maior que qualquer registro do leiaute"},
    {"depois-do-9999", E, "Cap. II, 1.1", "nada depois do registro 9999"},
    {"bloco-ausente", E, "Cap. II, 1.1", "todos os blocos, na sequência da Tabela de Blocos"},
    {"bloco-fora-de-ordem", E, "Cap. II, 1.2", "blocos na ordem 0, A, C, D, F, I, M, P, 1, 9"},
    {"abertura-bloco", E, "Cap. II, 1.1", "cada bloco começa no seu registro de abertura"},
    {"encerramento-bloco", E, "Cap. II, 1.1", "cada bloco termina no seu registro de encerramento"},
    {"ind-mov", E, "Cap. III, registros de abertura, Campo 02", "IND_MOV 1 só com abertura e encerramento; 0 com dados"},
    {"qtd-lin-bloco", E, "Cap. III, registros de encerramento, Campo 02", "QTD_LIN do bloco igual às linhas do bloco"},
    {"9900-contagem", E, "Cap. III, Registro 9900, Campo 03", "QTD_REG_BLC igual às linhas do registro"},
    {"9900-faltando", E, "Cap. III, Registro 9900", "um 9900 para cada registro do arquivo"},
    {"9900-repetido", E, "Cap. III, Registro 9900", "um único 9900 por registro"},
    {"9999-contagem", E, "Cap. III, Registro 9999, Campo 02", "QTD_LIN igual às linhas do arquivo"},
    // 2. The layout of the file's version (0000 COD_VER).
    {"versao-desconhecida", E, "Cap. II, 3.1.1 (Tabela Versão do Leiaute)", "COD_VER é uma versão do leiaute"},
    {"registro-desconhecido", E, "Cap. III, Seção 3", "registro do leiaute"},
    {"registro-fora-da-versao", E, "Cap. II, 3.1.1", "registro que existe na versão do arquivo"},
    {"qtd-campos", E, "Cap. II, 1.3", "todos os campos do registro, nem mais nem menos"},
    {"numero", E, "Cap. II, Seção 3 b e 3.1 a", "campo N: só algarismos e a vírgula decimal"},
    {"decimais", E, "Cap. II, 3.1 b", "no máximo as casas decimais do campo"},
    {"tamanho-fixo", E, "Cap. II, 3.6 a e Cap. III, Seção 2", "tamanho com \"*\": exatamente esse número de caracteres"},
    {"tamanho-maximo", E, "Cap. III, Seção 2 (Tam)", "no máximo o tamanho do campo"},
    {"data", E, "Cap. II, 3.2", "data ddmmaaaa que existe"},
    {"periodo", E, "Cap. II, 3.3", "período mmaaaa"},
    {"hora", E, "Cap. II, 3.5", "hora hhmmss"},
    {"campo-obrigatorio", E, "Cap. II, 2.2 (coluna Obrig = S)", "campo obrigatório preenchido"},
    // 3. Hierarchy and occurrence.
    {"sem-pai", E, "Cap. II, 1.3 (Registro Pai)", "registro filho sob o seu registro pai"},
    {"ordem", E, "Cap. II, 1.3 (ordem sequencial e ascendente)", "registros na ordem do leiaute"},
    {"ocorrencia", E, "Cap. II, 1.3 (Ocorrência)", "registro de ocorrência única uma só vez"},
    {"registro-obrigatorio", E, "Cap. II, 1.3 e Cap. III, Seção 2 (O)", "registro obrigatório presente"},
    // 4. References: the codes a register uses are in block 0's tables; unique keys.
    {"participante-inexistente", E, "Cap. II, 3.7; Cap. III, C100, A100, C500, D100 e D500 Campo COD_PART, F100 Campo 03",
     "código de participante cadastrado em 0150"},
    {"item-inexistente", E, "Cap. II, 3.7; Cap. III, A170 e C170 Campo 03, F100 Campo 04, C180 e C190 Campo COD_ITEM",
     "código de item cadastrado em 0200"},
    {"unidade-inexistente", E, "Cap. III, C170 Campo 06 e 0200 Campo 06 (UNID_INV)", "unidade de medida cadastrada em 0190"},
    {"natureza-inexistente", E, "Cap. III, C170 Campo 12 (COD_NAT)", "natureza da operação cadastrada em 0400"},
    {"informacao-inexistente", E, "Cap. III, A110 e C110 Campo 02, D100 Campo 22 (COD_INF)",
     "informação complementar cadastrada em 0450"},
    {"conta-inexistente", E, "Cap. II, 3.7; Cap. III, Registro 0500, Observação 1", "conta contábil cadastrada em 0500"},
    {"centro-de-custo-inexistente", E, "Cap. II, 3.7; Cap. III, Registro 0600", "centro de custos cadastrado em 0600"},
    {"estabelecimento-inexistente", E, "Cap. III, A010, C010, D010, F010, I010 e P010 Campo 02",
     "estabelecimento cadastrado em 0140"},
    {"chave-duplicada", E,
     "Cap. II, 3.7 (0150, 0200); Cap. III, chave de 0400, 0450, 0500, 0600, A100, A110, A170, C100, C110, C170, C175, C400, "
     "C500, C860, D100 e F700",
     "registros com a mesma chave"},
    // 5. Values.
    {"valor-invalido", E, "Cap. III, \"Valores válidos\" de cada campo", "valor da lista de valores válidos do campo"},
    {"cst-pis", E, "Cap. III, Seção 2, Tabela 4.3.3 (campos CST_PIS)", "CST da tabela do PIS/Pasep"},
    {"cst-cofins", E, "Cap. III, Seção 2, Tabela 4.3.4 (campos CST_COFINS)", "CST da tabela da Cofins"},
    {"modelo-documento", E, "Cap. III, Seção 2, Tabela 4.1.1 (campos COD_MOD)", "modelo de documento fiscal da tabela"},
    {"cnpj", E, "Cap. II, 3.6; Cap. III, campos CNPJ (\"será conferido o dígito verificador\")", "CNPJ com dígitos verificadores certos"},
    {"cpf", E, "Cap. II, 3.6; Cap. III, campos CPF (\"é conferido o dígito verificador\")", "CPF com dígitos verificadores certos"},
    {"uf", E, "Cap. III, 0000 Campo 10 e 0140 Campo 05", "sigla de unidade da federação"},
    {"municipio", E, "Cap. III, 0000 Campo 11, 0140 Campo 07, 0150 Campo 08 (Tabela de Municípios do IBGE)",
     "código de município do IBGE"},
    {"versao-do-periodo", E, "Cap. III, 0000 Campo 02; Seção 2, Tabela 3.1.1", "versão do leiaute em vigor em DT_FIN"},
    {"periodo-da-escrituracao", E, "Cap. III, 0000 Campos 06 e 07", "período de um mês, do primeiro ao último dia"},
    {"data-fora-do-periodo", E,
     "Cap. III, C100, A100 Campos 10 e 11, C500 Campos 08 e 09, D100 Campos 11 e 12, D500 Campos 10 e 11, M300 e M700 "
     "Campo 08",
     "data do documento no período da escrituração"},
    {"data-apos-o-periodo", E,
     "Cap. III, 0205 Campo 04, 0500 e 0600 Campo 02, C405 Campo 02, C490 Campos 02 e 03, D350 Campo 05, F600 e F800 Campo 03",
     "data até DT_FIN do 0000"},
    {"data-antes-da-emissao", E, "Cap. III, C100 Campo 11, C500 Campo 09", "entrada ou saída não anterior à emissão"},
    {"obrigatorio-condicional", E,
     "Cap. III, C100 Campos 07, 09 e 11, A100 Campo 04, F100 Campo 03, D100 Campo 10, C500 Campo 15, 0150 Campo 08",
     "campo que o guia exige em certos documentos"},
    {"participante-documento", E, "Cap. III, 0150 Campos 05 e 06", "um só de CNPJ e CPF no Brasil, nenhum no exterior"},
    {"cfop-operacao", E, "Cap. III, C170 Campo 11", "CFOP de entrada (1, 2, 3) ou de saída (5, 6, 7) como o C100"},
    {"chave-acesso", E, "Cap. III, C100 Campo 09, C500 Campo 15, D100 Campo 10", "dígito verificador da chave de acesso"},
    {"chave-inconsistente", E, "Cap. III, C100 Campo 09, C500 Campo 15, D100 Campo 10",
     "chave de acesso que corresponde ao documento"},
    {"conta-obrigatoria", E, "Cap. III, Registro 0500, Observação 2, e campos COD_CTA (a partir de novembro de 2017)",
     "conta contábil nos registros de receitas e créditos"},
    {"conta-recomendada", A, "Cap. III, Registro 0500 e campos COD_CTA (até outubro de 2017, aviso)",
     "conta contábil nos registros de receitas e créditos"},
    // 6. Arithmetic. Products within one cent; sums and differences exact.
    {"valor-do-tributo", E,
     "Cap. III, Validação de VL_PIS e VL_COFINS dos registros A170, C170, C175, C181, C185, C191, C195, C381, C385, "
     "C481, C485, C491, C495, C501, C505, C810, C820, C870, C880, D101, D105, D501, D505, F100, F120, F130, F500, "
     "F510, F550, F560, I100 (e dos demais com base, alíquota e valor); F150 Campos 09 e 12; F205 Campos 09 e 15; "
     "F210 Campos 08 e 11; M350 Campo 06",
     "valor = base × alíquota ÷ 100, ou quantidade × alíquota em reais"},
    {"total-dos-itens", E, "Cap. III, Registro C100, Campo 16 (VL_MERC); Registro A100, Campos 16 e 18",
     "total do documento igual à soma dos seus itens"},
    {"soma-dos-campos", E,
     "Cap. III, Registro 0111 Campo 06; 0900 Campos 14 e 15; D100 Campo 19; F150 Campo 05; F205 Campos 04, 06, 12 e 18",
     "campo igual à soma ou diferença dos campos que o guia indica"},
    {"credito-apurado", E, "Cap. III, Registros M100 e M500, Campo 08 (VL_CRED)",
     "VL_CRED = base × alíquota ÷ 100, ou quantidade × alíquota em reais"},
    {"credito-diferido", E, "Cap. III, Registros M100 e M500, Campo 11 (Validação)",
     "crédito diferido no máximo VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC"},
    {"credito-disponivel", E, "Cap. III, Registros M100 e M500, Campo 12 (VL_CRED_DISP)",
     "VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC - crédito diferido"},
    {"credito-descontado", E, "Cap. III, Registros M100 e M500, Campo 14 (VL_CRED_DESC)",
     "IND_DESC_CRED 0: todo o crédito disponível; 1: parte dele"},
    {"saldo-de-credito", E, "Cap. III, Registros M100 e M500, Campo 15 (SLD_CRED)", "VL_CRED_DISP - VL_CRED_DESC"},
    {"base-do-credito", E,
     "Cap. III, Registros M100 e M500, Campos 04 e 06 (Observações 2 e 3); M105 e M505, Campos 06, 07 e 09",
     "bases do crédito iguais à soma e às parcelas do detalhamento"},
    {"ajustes-do-credito", E, "Cap. III, Registros M100 e M500, Campos 09 e 10",
     "ajustes do crédito iguais à soma dos M110/M510 por IND_AJ"},
    {"detalhe-dos-ajustes", A, "Cap. III, Registros M115, M515, M225 e M625, Campo 02",
     "detalhamentos somam o valor do ajuste que detalham"},
    {"contribuicao-apurada", E, "Cap. III, Registros M210 e M610, Campo 08 (até 004) ou 11 (a partir de 005)",
     "VL_CONT_APUR = base × alíquota ÷ 100, ou quantidade × alíquota em reais"},
    {"base-da-contribuicao", E,
     "Cap. III, Registros M210 e M610, Campo 04 (Validação) e Tabela 4.3.5 do Campo 02",
     "VL_BC_CONT de COD_CONT 01, 02, 31, 32, 51 e 52 igual às bases das receitas dos documentos"},
    {"base-ajustada", E, "Cap. III, Registros M210 e M610 (a partir de 005), Campo 07",
     "VL_BC_CONT_AJUS = VL_BC_CONT + ajustes de acréscimo - ajustes de redução"},
    {"ajustes-da-base", E, "Cap. III, Registros M210 e M610 (a partir de 005), Campos 05 e 06; M215 e M615, Campo 03",
     "ajustes da base iguais à soma dos M215/M615 por IND_AJ_BC"},
    {"ajustes-da-contribuicao", E, "Cap. III, Registros M210 e M610, VL_AJUS_ACRES e VL_AJUS_REDUC",
     "ajustes da contribuição iguais à soma dos M220/M620 por IND_AJ"},
    {"contribuicao-do-periodo", E, "Cap. III, Registros M210 e M610, Campo 13 (até 004) ou 16 (a partir de 005)",
     "VL_CONT_PER = apurada + acréscimos - reduções - diferida + diferida em períodos anteriores"},
    {"diferimento", E,
     "Cap. III, Registros M100 e M500, Campo 11; M210 e M610, VL_CONT_DIFER e VL_CONT_DIFER_ANT",
     "diferimentos iguais aos M230/M630 e M300/M700 do mesmo código"},
    {"consolidacao", E, "Cap. III, Registros M200 e M600, Campos 05, 08, 12 e 13",
     "contribuição devida e a recolher pelas fórmulas do registro"},
    {"limite-de-desconto", E, "Cap. III, Registros M200 e M600, Campos 03 e 04 (Validação), 06 e 10",
     "descontos e retenções no máximo a contribuição de que se deduzem"},
    {"contribuicao-consolidada", E, "Cap. III, Registros M200 e M600, Campos 02 e 09 (Observações 1 e 3)",
     "contribuição do período igual à soma dos M210/M610 do regime"},
    {"credito-consolidado", E, "Cap. III, Registros M200 e M600, Campos 03 e 04",
     "crédito descontado igual à soma dos M100/M500 e dos 1100/1500"},
    {"recolher-por-codigo", E, "Cap. III, Registros M205 e M605 (Atenção 2; obrigatórios a partir de abril de 2014)",
     "contribuição a recolher igual à soma dos débitos por código de receita"},
    {"receitas-detalhadas", E, "Cap. III, Registros M400 e M800, Observação 2; M410 e M810",
     "VL_TOT_REC igual à soma dos VL_REC do detalhamento"},
    {"receitas-nao-tributadas", E, "Cap. III, Registros M400 e M800, Campos 02 e 03",
     "um M400/M800 por CST 04, 06, 07, 08 e 09 com o total das receitas dos documentos"},
};

}  // namespace

// Only Erro maps to "erro"; every other value, which among the two used in this file is
// Advertencia, yields "advertência". Both results point at string literals, so a caller may keep
// the returned view for the life of the program without copying it.
std::string_view NomeGravidade(Gravidade gravidade) {
    return gravidade == Gravidade::Erro ? "erro" : "advertência";
}

// The span covers the whole static array in the order the rows are written, grouped as the
// comments in the table show: file, layout, hierarchy, references, values, arithmetic. It never
// dangles and never changes size at run time, so a caller can iterate it, for example to list
// every rule with its section, without copying anything.
std::span<const Regra> Regras() { return kRegras; }

// Finds a rule by linear scan, so a call costs at most one string comparison per row of the table.
// The comparison is exact and case-sensitive: "Chave-duplicada" or "chave-duplicada " with a
// trailing space does not find "chave-duplicada" and ends in the abort below. A caller that
// reports many findings of one rule can keep the returned reference instead of looking it up each
// time.
const Regra& RegraPorCodigo(std::string_view codigo) {
    // Rows are scanned front to back and the first with an equal code wins; the codes written in
    // the table are all distinct, so at most one row can match.
    for (const Regra& r : kRegras) {
        // The reference points into the constant table, so it outlives any caller and carries no
        // ownership to manage.
        if (r.codigo == codigo) return r;
    }
    // Reaching here means a check named a code that has no row in the table, a mismatch between a
    // check and this catalogue rather than a fault of the file being read. %.*s prints exactly
    // codigo.size() bytes because a string_view need not end in a null; for "chave-duplicad" the
    // message reads "regra desconhecida na conferência: chave-duplicad".
    std::fprintf(stderr, "regra desconhecida na conferência: %.*s\n", static_cast<int>(codigo.size()), codigo.data());
    // Stopping the program instead of returning a placeholder rule means no finding can carry an
    // unknown code or an invented gravidade or section. The function therefore has no failure
    // value: each return is a real row of the table, and a misspelt code shows up on the first
    // lookup of it rather than as a silently wrong report.
    std::abort();
}

}  // namespace conferencia
