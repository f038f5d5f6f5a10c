/*
 * Maps each layout enumeration to its text codes through a CodigosEnum specialization whose array
 * is indexed by the enumerator's position, so each enumeration and its array must keep the same
 * order and count. Codigo turns a value into its code, and ParseCodigo scans the same array the
 * other way, returning the lowest position that matches. Where two values share a code (TCodVer
 * "002", TCstIcms "300"/"400"/"500"), only the earlier one comes back from parsing. Many types end
 * in a "none" or "empty" value whose code is "", so writing it leaves the field empty.
 * NumeroDaVersao builds on Codigo to turn COD_VER into an integer.
 */
#pragma once
// Enumerations of the layout and their code tables. Every enumerated field is
// written as the code of its value; the ERP's text codes come back through the
// Parse functions, which search the same tables.
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace efd {

// Codes of an enumeration, indexed by the value's position.
template <class E>
struct CodigosEnum;

// IND_MOV of every opening register
enum class TIndMov {
    // imComDados is position 0, code "0". TBloco_I::WriteRegistroI001 stops after the opening line
    // for any other value.
    imComDados, imSemDados
};
template <>
struct CodigosEnum<TIndMov> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// 0000 COD_VER; 1.01 and 2.00 share "002"
enum class TCodVer {
    // Because vlVersao101 and vlVersao200 both write "002", ParseCodigo<TCodVer>("002") yields
    // vlVersao101, so 2.00 is never recovered from text.
    vlVersao100, vlVersao101, vlVersao200, vlVersao201, vlVersao202, vlVersao310, vlVersao320
};
template <>
struct CodigosEnum<TCodVer> {
    // Position i holds the code of the i-th value: vlVersao310, at position 5, writes "005".
    static constexpr std::array<std::string_view, 7> codigos = {
        "001", "002", "002", "003", "004", "005", "006"};
};

// 0000 TIPO_ESCRIT
enum class TTipoEscrit {
    tpEscrOriginal, tpEscrRetificadora
};
template <>
struct CodigosEnum<TTipoEscrit> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// 0000 IND_SIT_ESP
enum class TIndSitEsp {
    // indNenhum is last with code "", so a file with no special situation writes an empty
    // IND_SIT_ESP.
    indSitAbertura, indSitCisao, indSitFusao, indSitIncorporacao, indSitEncerramento, indNenhum
};
template <>
struct CodigosEnum<TIndSitEsp> {
    static constexpr std::array<std::string_view, 6> codigos = {
        "0", "1", "2", "3", "4", ""};
};

// 0000 IND_NAT_PJ
enum class TIndNatPJ {
    // indNatPJSocCooperativa (code "01") is the only value TBloco_M::Cooperativa accepts.
    // indNatPJNenhum writes an empty field.
    indNatPJSocEmpresariaGeral, indNatPJSocCooperativa, indNatPJEntExclusivaFolhaSal,
    indNatPJSocEmpresariaGeralSCP, indNatPJSocCooperativaSCP, indNatPJSocContaParticante, indNatPJNenhum
};
template <>
struct CodigosEnum<TIndNatPJ> {
    static constexpr std::array<std::string_view, 7> codigos = {
        "00", "01", "02", "03", "04", "05", ""};
};

// 0000 IND_ATIV
enum class TIndAtiv {
    indAtivIndustrial, indAtivPrestadorServico, indAtivComercio, indAtivoFincanceira, indAtivoImobiliaria,
    indAtivoOutros
};
template <>
struct CodigosEnum<TIndAtiv> {
    static constexpr std::array<std::string_view, 6> codigos = {
        "0", "1", "2", "3", "4", "9"};
};

// 0110 COD_INC_TRIB
enum class TCodIncTrib {
    // TBloco_F::EscreveF205 drops F205 only for codEscrOpIncCumulativo ("2"); codes "1" and "3"
    // still write it.
    codEscrOpIncNaoCumulativo, codEscrOpIncCumulativo, codEscrOpIncAmbos
};
template <>
struct CodigosEnum<TCodIncTrib> {
    static constexpr std::array<std::string_view, 3> codigos = {
        "1", "2", "3"};
};

// 0110 IND_APRO_CRED
enum class TIndAproCred {
    indMetodoApropriacaoDireta, indMetodoDeRateioProporcional
};
template <>
struct CodigosEnum<TIndAproCred> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "1", "2"};
};

// 0110 COD_TIPO_CONT
enum class TCodTipoCont {
    codIndTipoConExclAliqBasica, codIndTipoAliqEspecificas
};
template <>
struct CodigosEnum<TCodTipoCont> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "1", "2"};
};

// 0110 IND_REG_CUM
enum class TIndRegCum {
    // Code and position differ here: codRegimeCompetEscritDetalhada is position 2 but writes "9".
    codRegimeCaixa, codRegimeCompetEscritConsolidada, codRegimeCompetEscritDetalhada
};
template <>
struct CodigosEnum<TIndRegCum> {
    static constexpr std::array<std::string_view, 3> codigos = {
        "1", "2", "9"};
};

// 0200 TIPO_ITEM
enum class TTipoItem {
    // The first eleven values write their position as two digits; tiOutras, at position 11, writes
    // "99".
    tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
    tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras
};
template <>
struct CodigosEnum<TTipoItem> {
    static constexpr std::array<std::string_view, 12> codigos = {
        "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"};
};

// 0500 COD_NAT_CC
enum class TNaturezaConta {
    // ncgOutras, at position 5, writes "09", not "05".
    ncgAtivo, ncgPassivo, ncgLiquido, ncgResultado, ncgCompensacao, ncgOutras
};
template <>
struct CodigosEnum<TNaturezaConta> {
    static constexpr std::array<std::string_view, 6> codigos = {
        "01", "02", "03", "04", "05", "09"};
};

// 0500 IND_CTA
enum class TIndCTA {
    indCTASintetica, indCTAnalitica
};
template <>
struct CodigosEnum<TIndCTA> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "S", "A"};
};

// A100, D500 IND_OPER
enum class TIndOper {
    // The same codes "0"/"1" also serve TIndEmit, TIndTipoOper and TEmitente. Each type still
    // needs its own specialization, because Codigo picks the table by type.
    itoContratado, itoPrestado
};
template <>
struct CodigosEnum<TIndOper> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// A100, D100, D500 IND_EMIT
enum class TIndEmit {
    iedfProprio, iedfTerceiro
};
template <>
struct CodigosEnum<TIndEmit> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// A100, C100, C500, D100, D500 COD_SIT
enum class TCodSit {
    // sdfCancelado, sdfExtCancelado, sdfDenegado and sdfInutilizado are the four situations
    // LinhaD100 treats as cancelled. CodSitD200 gives none of them a code, and CodSitD500 drops
    // the last two.
    sdfRegular, sdfExtRegular, sdfCancelado, sdfExtCancelado, sdfDenegado, sdfInutilizado, sdfComplementar,
    sdfExtComplementar, sdfEspecial
};
template <>
struct CodigosEnum<TCodSit> {
    // Each code is its position in two digits; for example, sdfEspecial at position 8 writes "08".
    static constexpr std::array<std::string_view, 9> codigos = {
        "00", "01", "02", "03", "04", "05", "06", "07", "08"};
};

// A100, C100 IND_PGTO; C100 writes tpSemPagamento as "2" from July 2012
enum class TIndPgto {
    // Through this table Codigo(tpSemPagamento) is "9" and tpNenhum writes an empty field.
    tpVista, tpPrazo, tpSemPagamento, tpNenhum
};
template <>
struct CodigosEnum<TIndPgto> {
    static constexpr std::array<std::string_view, 4> codigos = {
        "0", "1", "9", ""};
};

// NAT_BC_CRED of A170, C501, C505, D101, D105, F100
enum class TNatBcCred {
    // bccVazio sits at position 0 with code "", so a value of 0 writes an empty NAT_BC_CRED. After
    // it, each position p writes p in two digits, so bccEstoqueAberturaBens at 18 writes "18".
    bccVazio, bccAqBensRevenda, bccAqBensUtiComoInsumo, bccAqServUtiComoInsumo, bccEnergiaEletricaTermica,
    bccAluguelPredios, bccAluguelMaqEquipamentos, bccArmazenagemMercadoria, bccConArrendamentoMercantil,
    bccMaqCredDepreciacao, bccMaqCredAquisicao, bccAmortizacaoDepreciacaoImoveis, bccDevolucaoSujeita,
    bccOutrasOpeComDirCredito, bccAtTransporteSubcontratacao, bccAtImobCustoIncorrido, bccAtImobCustoOrcado,
    bccAtPresServ, bccEstoqueAberturaBens
};
template <>
struct CodigosEnum<TNatBcCred> {
    static constexpr std::array<std::string_view, 19> codigos = {
        "", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
        "17", "18"};
};

// A170, F100 IND_ORIG_CRED
enum class TIndOrigCred {
    // opcVazio is last with code "", so it yields an empty IND_ORIG_CRED.
    opcMercadoInterno, opcImportacao, opcVazio
};
template <>
struct CodigosEnum<TIndOrigCred> {
    static constexpr std::array<std::string_view, 3> codigos = {
        "0", "1", ""};
};

// C010 IND_ESCRI
enum class TIndEscrituracao {
    // Codes start at "1", one above the position: IndEscriIndividualizado writes "2".
    IndEscriConsolidado, IndEscriIndividualizado
};
template <>
struct CodigosEnum<TIndEscrituracao> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "1", "2"};
};

// C100 IND_OPER
enum class TIndTipoOper {
    tpEntradaAquisicao, tpSaidaPrestacao
};
template <>
struct CodigosEnum<TIndTipoOper> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// C100 IND_EMIT
enum class TEmitente {
    edEmissaoPropria, edTerceiros
};
template <>
struct CodigosEnum<TEmitente> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// C100, D100 IND_FRT (D100 has an older table before July 2012)
enum class TIndFrt {
    // This table serves D100 only from July 2012 on. Before that IndFrtD100 maps
    // tfPorContaEmitente to "1" instead of "0", tfPorContaTerceiros to "0", and both own-vehicle
    // values to an empty field.
    tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaEmitente,
    tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum
};
template <>
struct CodigosEnum<TIndFrt> {
    static constexpr std::array<std::string_view, 7> codigos = {
        "0", "1", "2", "3", "4", "9", ""};
};

// C111 IND_PROC and the other process registers of block C
enum class TOrigemProcesso {
    // Codes skip "2": opSecexRFB is position 1 but writes "3", and opNenhum writes "".
    opJusticaFederal, opSecexRFB, opOutros, opNenhum
};
template <>
struct CodigosEnum<TOrigemProcesso> {
    static constexpr std::array<std::string_view, 4> codigos = {
        "1", "3", "9", ""};
};

// C170 IND_MOV
enum class TIndMovFisica {
    mfSim, mfNao
};
template <>
struct CodigosEnum<TIndMovFisica> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// C170 IND_APUR
enum class TApuracaoIPI {
    // iaVazio writes an empty IND_APUR.
    iaMensal, iaDecendial, iaVazio
};
template <>
struct CodigosEnum<TApuracaoIPI> {
    static constexpr std::array<std::string_view, 3> codigos = {
        "0", "1", ""};
};

// D101, D105 IND_NAT_FRT
enum class TNaturezaFrtContratado {
    // nfcOutras, at position 6, writes "9"; the six values before it write their position.
    nfcVendaOnusEstVendedor, nfcVendaOnusAdquirente, nfcCompraGeraCred, nfcCompraNaoGeraCred,
    nfcTransfAcabadosPJ, nfcTransfNaoAcabadosPJ, nfcOutras
};
template <>
struct CodigosEnum<TNaturezaFrtContratado> {
    static constexpr std::array<std::string_view, 7> codigos = {
        "0", "1", "2", "3", "4", "5", "9"};
};

// F100 IND_OPER
enum class TIndTpOperacaoReceita {
    // The codes equal the positions 0 to 2.
    indRepCustosDespesasEncargos, indRepReceitaAuferida, indRepReceitaNaoAuferida
};
template <>
struct CodigosEnum<TIndTpOperacaoReceita> {
    static constexpr std::array<std::string_view, 3> codigos = {
        "0", "1", "2"};
};

// M100, M500 IND_CRED_ORI
enum class TIndCredOri {
    icoOperProprias, icoEvenFusaoCisao
};
template <>
struct CodigosEnum<TIndCredOri> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// M100, M500 IND_DESC_CRED
enum class TIndDescCred {
    idcTotal, idcParcial
};
template <>
struct CodigosEnum<TIndDescCred> {
    static constexpr std::array<std::string_view, 2> codigos = {
        "0", "1"};
};

// M210, M610 COD_CONT
enum class TCodCont {
    // Codes come in groups ("01"–"04", "31"–"32", "51"–"54", "70"–"72", "99"), so position says
    // nothing of the code: ccApuradaAtivImobiliaria, at position 10, writes "70".
    ccNaoAcumAliqBasica, ccNaoAcumAliqDiferenciada, ccNaoAcumAliqUnidProduto,
    ccNaoAcumAliqBasicaAtivImobiliaria, ccApuradaPorST, ccApuradaPorSTManaus, ccAcumAliqBasica,
    ccAcumAliqDiferenciada, ccAcumAliqUnidProduto, ccAcumAliqBasicaAtivImobiliaria, ccApuradaAtivImobiliaria,
    ccApuradaSCPNaoCumulativa, ccApuradaSCPCumulativa, ccPISPasepSalarios
};
template <>
struct CodigosEnum<TCodCont> {
    static constexpr std::array<std::string_view, 14> codigos = {
        "01", "02", "03", "04", "31", "32", "51", "52", "53", "54", "70", "71", "72", "99"};
};

// CST of PIS/PASEP
enum class TCstPis {
    // Enumerators and the 34 codes below must line up one to one. stpisNenhum is last and writes
    // "", which is what ParseCstPis returns for an unknown text.
    stpisValorAliquotaNormal, stpisValorAliquotaDiferenciada, stpisQtdeAliquotaUnidade,
    stpisMonofaticaAliquotaZero, stpisValorAliquotaPorST, stpisAliquotaZero, stpisIsentaContribuicao,
    stpisSemIncidenciaContribuicao, stpisSuspensaoContribuicao, stpisOutrasOperacoesSaida,
    stpisOperCredExcRecTribMercInt, stpisOperCredExcRecNaoTribMercInt, stpisOperCredExcRecExportacao,
    stpisOperCredRecTribNaoTribMercInt, stpisOperCredRecTribMercIntEExportacao,
    stpisOperCredRecNaoTribMercIntEExportacao, stpisOperCredRecTribENaoTribMercIntEExportacao,
    stpisCredPresAquiExcRecTribMercInt, stpisCredPresAquiExcRecNaoTribMercInt,
    stpisCredPresAquiExcExcRecExportacao, stpisCredPresAquiRecTribNaoTribMercInt,
    stpisCredPresAquiRecTribMercIntEExportacao, stpisCredPresAquiRecNaoTribMercIntEExportacao,
    stpisCredPresAquiRecTribENaoTribMercIntEExportacao, stpisOutrasOperacoes_CredPresumido,
    stpisOperAquiSemDirCredito, stpisOperAquiComIsensao, stpisOperAquiComSuspensao,
    stpisOperAquiAliquotaZero, stpisOperAqui_SemIncidenciaContribuicao, stpisOperAquiPorST,
    stpisOutrasOperacoesEntrada, stpisOutrasOperacoes, stpisNenhum
};
template <>
struct CodigosEnum<TCstPis> {
    // The PIS and COFINS tables hold the same 34 codes in the same order, so values at the same
    // position in TCstPis and TCstCofins write the same code.
    static constexpr std::array<std::string_view, 34> codigos = {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
        "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99", ""};
};

// CST of COFINS
enum class TCstCofins {
    // This list must mirror TCstPis position by position to keep the two CST tables in step.
    stcofinsValorAliquotaNormal, stcofinsValorAliquotaDiferenciada, stcofinsQtdeAliquotaUnidade,
    stcofinsMonofaticaAliquotaZero, stcofinsValorAliquotaPorST, stcofinsAliquotaZero,
    stcofinsIsentaContribuicao, stcofinsSemIncidenciaContribuicao, stcofinsSuspensaoContribuicao,
    stcofinsOutrasOperacoesSaida, stcofinsOperCredExcRecTribMercInt, stcofinsOperCredExcRecNaoTribMercInt,
    stcofinsOperCredExcRecExportacao, stcofinsOperCredRecTribNaoTribMercInt,
    stcofinsOperCredRecTribMercIntEExportacao, stcofinsOperCredRecNaoTribMercIntEExportacao,
    stcofinsOperCredRecTribENaoTribMercIntEExportacao, stcofinsCredPresAquiExcRecTribMercInt,
    stcofinsCredPresAquiExcRecNaoTribMercInt, stcofinsCredPresAquiExcExcRecExportacao,
    stcofinsCredPresAquiRecTribNaoTribMercInt, stcofinsCredPresAquiRecTribMercIntEExportacao,
    stcofinsCredPresAquiRecNaoTribMercIntEExportacao, stcofinsCredPresAquiRecTribENaoTribMercIntEExportacao,
    stcofinsOutrasOperacoes_CredPresumido, stcofinsOperAquiSemDirCredito, stcofinsOperAquiComIsensao,
    stcofinsOperAquiComSuspensao, stcofinsOperAquiAliquotaZero, stcofinsOperAqui_SemIncidenciaContribuicao,
    stcofinsOperAquiPorST, stcofinsOutrasOperacoesEntrada, stcofinsOutrasOperacoes, stcofinsNenhum
};
template <>
struct CodigosEnum<TCstCofins> {
    static constexpr std::array<std::string_view, 34> codigos = {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
        "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99", ""};
};

// CST of ICMS: origin digit + situation, then the Simples Nacional codes
enum class TCstIcms {
    // sticmsNenhum is position 0 with code "", so a value of 0 writes an empty CST.
    sticmsNenhum, sticmsTributadaIntegralmente, sticmsTributadaComCobracaPorST, sticmsComReducao,
    sticmsIsentaComCobracaPorST, sticmsIsenta, sticmsNaoTributada, sticmsSuspensao, sticmsDiferimento,
    sticmsCobradoAnteriormentePorST, sticmsComReducaoPorST, sticmsOutros,
    sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente,
    sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaComReducao,
    sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaIsenta,
    sticmsEstrangeiraImportacaoDiretaNaoTributada, sticmsEstrangeiraImportacaoDiretaSuspensao,
    sticmsEstrangeiraImportacaoDiretaDiferimento, sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST,
    sticmsEstrangeiraImportacaoDiretaComReducaoPorST, sticmsEstrangeiraImportacaoDiretaOutros,
    sticmsEstrangeiraAdqMercIntTributadaIntegralmente, sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntComReducao, sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntIsenta, sticmsEstrangeiraAdqMercIntNaoTributada,
    sticmsEstrangeiraAdqMercIntSuspensao, sticmsEstrangeiraAdqMercIntDiferimento,
    sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST, sticmsEstrangeiraAdqMercIntComReducaoPorST,
    // csticms300 through csticms890 write their own digits. "300", "400" and "500" also appear
    // later among the Simples Nacional codes.
    sticmsEstrangeiraAdqMercIntOutros, csticms300, csticms310, csticms320, csticms330, csticms340,
    csticms341, csticms350, csticms351, csticms360, csticms370, csticms390, csticms400, csticms410,
    csticms420, csticms430, csticms440, csticms441, csticms450, csticms451, csticms460, csticms470,
    csticms490, csticms500, csticms510, csticms520, csticms530, csticms540, csticms541, csticms550,
    csticms551, csticms560, csticms570, csticms590, csticms600, csticms610, csticms620, csticms630,
    csticms640, csticms641, csticms650, csticms651, csticms660, csticms670, csticms690, csticms700,
    csticms710, csticms720, csticms730, csticms740, csticms741, csticms750, csticms751, csticms760,
    csticms770, csticms790, csticms800, csticms810, csticms820, csticms830, csticms840, csticms841,
    csticms850, csticms851, csticms860, csticms870, csticms890,
    // These Simples Nacional values fill the last ten positions. ParseCodigo<TCstIcms>("300")
    // returns csticms300, the earlier position, whereas ParseCstIcms reads those three codes as
    // the Simples Nacional values.
    sticmsSimplesNacionalTributadaComPermissaoCredito, sticmsSimplesNacionalTributadaSemPermissaoCredito,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta, sticmsSimplesNacionalTributadaComPermissaoCreditoComST,
    sticmsSimplesNacionalTributadaSemPermissaoCreditoComST,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST, sticmsSimplesNacionalImune,
    sticmsSimplesNacionalNaoTributada, sticmsSimplesNacionalCobradoAnteriormentePorST,
    sticmsSimplesNacionalOutros
};
template <>
struct CodigosEnum<TCstIcms> {
    // The array size fixes the count at 110. More initializers would not compile, but fewer would,
    // leaving the last values with empty codes, so adding a value needs a code added at the same
    // position.
    static constexpr std::array<std::string_view, 110> codigos = {
        "", "000", "010", "020", "030", "040", "041", "050", "051", "060", "070", "090", "100", "110", "120",
        "130", "140", "141", "150", "151", "160", "170", "190", "200", "210", "220", "230", "240", "241",
        "250", "251", "260", "270", "290", "300", "310", "320", "330", "340", "341", "350", "351", "360",
        "370", "390", "400", "410", "420", "430", "440", "441", "450", "451", "460", "470", "490", "500",
        "510", "520", "530", "540", "541", "550", "551", "560", "570", "590", "600", "610", "620", "630",
        "640", "641", "650", "651", "660", "670", "690", "700", "710", "720", "730", "740", "741", "750",
        "751", "760", "770", "790", "800", "810", "820", "830", "840", "841", "850", "851", "860", "870",
        "890", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
};

// CST of IPI
enum class TCstIpi {
    // Entry situations write "00"–"05" and "49", exit situations "50"–"55" and "99", and
    // stipiVazio writes "".
    stipiEntradaRecuperacaoCredito, stipiEntradaTributradaZero, stipiEntradaIsenta, stipiEntradaNaoTributada,
    stipiEntradaImune, stipiEntradaComSuspensao, stipiOutrasEntradas, stipiSaidaTributada,
    stipiSaidaTributadaZero, stipiSaidaIsenta, stipiSaidaNaoTributada, stipiSaidaImune,
    stipiSaidaComSuspensao, stipiOutrasSaidas, stipiVazio
};
template <>
struct CodigosEnum<TCstIpi> {
    static constexpr std::array<std::string_view, 15> codigos = {
        "00", "01", "02", "03", "04", "05", "49", "50", "51", "52", "53", "54", "55", "99", ""};
};

// The layout code of an enumeration value; an out-of-range value gives "".
template <class E>
constexpr std::string_view Codigo(E valor) {
    // The enumerator's underlying number is the index, which is why each table must follow the
    // declaration order.
    const auto i = static_cast<size_t>(valor);
    // A value cast from a number beyond the table reaches the empty branch instead of reading past
    // the array.
    return i < CodigosEnum<E>::codigos.size() ? CodigosEnum<E>::codigos[i] : std::string_view();
}

// The first value whose code equals `texto` exactly (no trimming, case-sensitive).
template <class E>
constexpr std::optional<E> ParseCodigo(std::string_view texto) {
    const auto& codigos = CodigosEnum<E>::codigos;
    // This is a linear scan from position 0. For TNatBcCred and TCstIcms, where "" sits first,
    // ParseCodigo("") returns that first value; elsewhere it returns the trailing empty value.
    for (size_t i = 0; i < codigos.size(); ++i)
        if (codigos[i] == texto) return static_cast<E>(i);
    // An unknown text, for example "0 " with a space, gives nullopt rather than a fallback value,
    // unlike the CST parsers below.
    return std::nullopt;
}

// CST lookups: an unknown text ("1", " 01", "") gives the type's "none" value,
// which is written as an empty field. ICMS "300", "400" and "500" read as the
// Simples Nacional codes.
TCstPis ParseCstPis(std::string_view texto);
TCstCofins ParseCstCofins(std::string_view texto);
TCstIcms ParseCstIcms(std::string_view texto);
TCstIpi ParseCstIpi(std::string_view texto);

// These are thin wrappers over Codigo, so an out-of-range value writes an empty field rather than
// raising.
inline std::string_view CstPisCode(TCstPis v) { return Codigo(v); }
inline std::string_view CstCofinsCode(TCstCofins v) { return Codigo(v); }
inline std::string_view CstIcmsCode(TCstIcms v) { return Codigo(v); }
inline std::string_view CstIpiCode(TCstIpi v) { return Codigo(v); }

// 0000 COD_VER; raises "Valor informado inválido para ser convertido em TCodVer"
// for a value outside the type.
std::string_view CodVerCode(TCodVer v);

// The layout version a COD_VER stands for, as a number: 1 ("001") to 6 ("006").
constexpr int NumeroDaVersao(TCodVer v) {
    // Worked example: vlVersao310 gives "005", and 0*100 + 0*10 + 5 = 5. vlVersao101 and
    // vlVersao200 both give 2.
    const std::string_view c = Codigo(v);
    // Only a value outside the table reaches the 0 branch, since Codigo then returns "".
    return c.size() == 3 ? (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0') : 0;
}
// This equals NumeroDaVersao(TCodVer::vlVersao320), whose code "006" is the highest in the table.
inline constexpr int VersaoMaximaLeiaute = 6;

}  // namespace efd
