#include "conferencia/Regras.h"

#include <cstdio>
#include <cstdlib>

namespace conferencia {
namespace {

constexpr Gravidade E = Gravidade::Erro;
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
    // 5. Values.
    {"valor-invalido", E, "Cap. III, \"Valores válidos\" de cada campo", "valor da lista de valores válidos do campo"},
};

}  // namespace

std::string_view NomeGravidade(Gravidade gravidade) {
    return gravidade == Gravidade::Erro ? "erro" : "advertência";
}

std::span<const Regra> Regras() { return kRegras; }

const Regra& RegraPorCodigo(std::string_view codigo) {
    for (const Regra& r : kRegras) {
        if (r.codigo == codigo) return r;
    }
    std::fprintf(stderr, "regra desconhecida na conferência: %.*s\n", static_cast<int>(codigo.size()), codigo.data());
    std::abort();
}

}  // namespace conferencia
