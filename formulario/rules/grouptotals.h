#pragma once

// The appendix totals carried into the boxes where the debt chains start. A group adds up its
// base boxes and its tax boxes (empty when all of them are, every sign counting, no clamp)
// and writes each sum into its targets as "###,###,###,##0" (a negative sum with a leading
// minus sign); every target written runs its own rules. The sums pass through the page totals
// totbase and tottri, which hold the last group's sums when the procedure ends.
namespace qx937 {

class DeclarationModel;

// Before 201910 (and at every load of the form): the ad-valorem bases and taxes into totbase
// and tottri, formatted. Nothing else is written.
void CalcularAlvalor(DeclarationModel& m);

// From 201910: each appendix group into its total boxes and into the tax box that starts its
// concept's debt chain (with its on-screen copy); totbase and tottri are left plain.
void CalcularAlvalor_2019(DeclarationModel& m);

} // namespace qx937
