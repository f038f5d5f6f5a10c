// The rules of block M; the rest of the block is generated (EFDBloco_M_Gerado.cpp).
#include "efd/EFDBloco_M_Class.h"

#include "efd/EFDBloco_0_Class.h"

namespace efd {

// ---- Lookups -----------------------------------------------------------------

TRegistroM410* TRegistroM400::LocalizaRegistroM410(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const {
    // Scans RegistroM410 in list order and returns the first record whose NAT_REC, COD_CTA and
    // DESC_COMPL all equal the arguments exactly, with no trimming and case-sensitive. The pointer
    // refers into the list itself, so the caller can change that record even though the function
    // is const.
    for (TRegistroM410& r : RegistroM410)
        if (r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    // No match, including an empty list, gives nullptr, which the caller must test before using
    // the result.
    return nullptr;
}

TRegistroM810* TRegistroM800::LocalizaRegistroM810(std::string_view ANAT_REC, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const {
    // This is the same three-key search as the M410 one, over the COFINS list RegistroM810.
    for (TRegistroM810& r : RegistroM810)
        if (r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
}

TRegistroM400* TRegistroM001::LocalizaRegistroM400(TCstPis ACST_PIS, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const {
    // M400 records are keyed by CST_PIS plus the two texts. If two records carry equal keys, the
    // one earlier in the list is always returned.
    for (TRegistroM400& r : RegistroM400)
        if (r.CST_PIS == ACST_PIS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
}

TRegistroM800* TRegistroM001::LocalizaRegistroM800(TCstCofins ACST_COFINS, std::string_view ACOD_CTA,
                                                   std::string_view ADESC_COMPL) const {
    // This is the COFINS counterpart of the M400 search, keyed by CST_COFINS.
    for (TRegistroM800& r : RegistroM800)
        if (r.CST_COFINS == ACST_COFINS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
}

// ---- Rules -------------------------------------------------------------------

// Without block 0 the values of a fresh 0000 apply: no cooperative.
bool TBloco_M::Cooperativa() const {
    // Both conditions must hold. With block 0 present but IND_NAT_PJ set to
    // indNatPJSocCooperativaSCP (code "04"), the answer is still false.
    return Bloco_0 && Bloco_0->Registro0000().IND_NAT_PJ == TIndNatPJ::indNatPJSocCooperativa;
}

// M211 and M611 share this one rule, so a file that is not a cooperative writes neither of them.
bool TBloco_M::EscreveM211(const TRegistroM211&) const { return Cooperativa(); }
bool TBloco_M::EscreveM611(const TRegistroM611&) const { return Cooperativa(); }

// Only a company with a payroll contribution has an M350.
bool TBloco_M::EscreveM350(const TRegistroM350& r) const { return r.VL_TOT_FOL > util::Currency(); }

}  // namespace efd
