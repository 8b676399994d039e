#pragma once

#include <QString>

class QLabel;

// The period rules of the declaration form's layout that the period entry, the tab
// navigation and the load share. Each writes control properties of the form and nothing
// else; the rules' tables are in layoutperiodo.cpp.
namespace qx937 {

class frm937;

namespace layout {

// The layout before 201910 applies to a period: not empty and earlier than "201910".
bool antesDe2019(const QString& periodo);

// The 45 % and beer rows of the ad-valorem page by the typed period T (complete).
void filasAlValor(frm937& f, const QString& T);

// The box set of the cigar column of the debt section and the cigar names by the typed period
// T (complete); `periodo` is the period the rules test (frm937::periodoReglas).
void columnaCigarros(frm937& f, const QString& T, const QString& periodo);

// Boxes 359 and 350 (pisco) in the places of 209 and 220 of the specific appendix.
void bloquePisco(frm937& f);
// Boxes 209 and 220 (cigars) back in their places, the pisco boxes hidden.
void bloqueCigarros(frm937& f);

// The captions of the specific appendix from "201305" and the end of the retail-price page
// from "201907" by the typed period T (complete).
void titulosEspecifico(frm937& f, const QString& T, const QString& periodo);
// A caption of the specific appendix moved across its row (design twips).
void ubicaEtiqueta(QLabel* l, int left, int width);

// The headings of the debt section of a regime (the weekly row apart).
void titulosDeuda(frm937& f, bool antes);
// The debt section of the regime of `periodo`: its headings and, from 201910, no weekly row
// once a period is accepted (a period still being typed may yet be one that files weekly).
void deudaDelPeriodo(frm937& f, const QString& periodo);
// The headings of the Literal B columns from 201910.
void titulosLiteralB(frm937& f);

} // namespace layout
} // namespace qx937
