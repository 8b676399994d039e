/*
 * Tests the functions that open and close the boxes of the debt columns, the gaming groups, the
 * weekly-box lock and EstadoDeuda, all run against a DeclarationModel. Each test builds a Fixture,
 * which resets the global program state, sets the period and the two thresholds, and logs
 * textChanged in the order it fires. The table kColumnas drives two tests, one for closing and one
 * for opening, so each row is checked both ways. The destructor resets the global state again, so
 * no test sees the period of another.
 */
#include "debtcolumns.h"
#include "declarationmodel.h"
#include "programstate.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace qx937;

namespace {

// A box counts as open when it is enabled, not locked and has the white background. Its text is
// not checked, so an open box may be empty or filled.
bool isOpen(const DeclarationModel& m, int n) {
    const EstadoCasilla* e = m.estado(n);
    return e->habilitada && !e->bloqueada && e->fondo == FondoCasilla::Blanco;
}

// All four must hold: empty text, disabled, locked and button background. A box that is closed but
// still holds text fails, so closedBoxes also proves that closing emptied it.
bool isClosed(const DeclarationModel& m, int n) {
    const EstadoCasilla* e = m.estado(n);
    return e->texto.isEmpty() && !e->habilitada && e->bloqueada && e->fondo == FondoCasilla::Boton;
}

// A model of the form with the program's thresholds set, as the form's load sets them, and a
// log of the boxes whose text changed, in order.
struct Fixture {
    // The model is given a callable that always returns false.
    DeclarationModel model{[] { return false; }};
    // The log is compared whole, so the order of changes and any repeated box both matter.
    std::vector<int> changed;

    explicit Fixture(const char* periodo) {
        // Resetting first clears whatever an earlier test left in G(). The period may be empty, as
        // in the test where "" means that no period is set.
        resetProgramState();
        G().gPeriodo = QString::fromLatin1(periodo);
        G().gPeriodo200901 = QStringLiteral("200901");
        G().gPeriodo201001 = QStringLiteral("201001");
        // The connection is made before any fill so that every later change is logged.
        // fillEveryBox and closeEveryBox then clear the log, so only the call under test remains
        // in it.
        QObject::connect(&model, &DeclarationModel::textChanged,
                         [this](int n) { changed.push_back(n); });
    }
    ~Fixture() { resetProgramState(); }

    // Sets every box to the same text, "7" by default, so any box a call empties shows up in the
    // log.
    void fillEveryBox(const QString& text = QStringLiteral("7")) {
        for (int n : model.casillas())
            model.setText(n, text);
        changed.clear();
    }
    // Closing may empty text, so the log is cleared afterwards and tests start from a log with
    // nothing in it.
    void closeEveryBox() {
        for (int n : model.casillas())
            model.cerrar(n);
        changed.clear();
    }
    // Filters casillas() by one of the two state predicates and returns the result as a set, so
    // order does not matter here.
    std::set<int> boxes(bool (*state)(const DeclarationModel&, int)) const {
        std::set<int> s;
        for (int n : model.casillas())
            if (state(model, n))
                s.insert(n);
        return s;
    }
    std::set<int> openBoxes() const { return boxes(isOpen); }
    std::set<int> closedBoxes() const { return boxes(isClosed); }
};

using Lista = std::vector<int>;

// What the closing and opening of every column does, by regime and position.
struct Columna {
    // The period string given to the Fixture. Row j=9 appears with "200912" and with "201001" and
    // lists different boxes, so the boxes of a column depend on the period.
    const char* periodo;
    // Chooses DesDeuda_2019/HabDeuda_2019 over DesDeuda/HabDeuda.
    bool desde2019;
    // The column position passed to those functions: 1 to 13 before 201910, 1 to 12 from it.
    int j;
    Lista cerradas; // closed, in this order
    Lista vaciadas; // then emptied, in this order
};
// A box may sit in both lists. In row j=2, 300 is closed first and then listed to be emptied, so
// the log expects it only once.
const Columna kColumnas[] = {
    {"200812", false, 1, {217, 218, 222, 225, 500, 501, 234}, {201, 221, 502, 2010}},
    {"200812", false, 2, {300, 303, 320, 328, 503, 504, 336}, {204, 300, 311, 505, 2040}},
    {"200812", false, 3, {301, 304, 321, 329, 506, 507, 337}, {206, 301, 312, 508, 2060}},
    {"200812", false, 4, {305, 322, 330, 509, 510, 338}, {236, 313, 511, 2360}},
    {"200812", false, 5, {306, 323, 331, 512, 513, 339}, {239, 314, 514, 2390}},
    {"200812", false, 6, {307, 324, 332, 515, 516, 340}, {214, 315, 517, 2140}},
    {"200812", false, 7, {308, 325, 333, 518, 519, 341}, {211, 316, 520, 2110}},
    {"200812", false, 8, {302, 310, 327, 335, 524, 525, 343}, {219, 318, 526}},
    {"200912", false, 9, {309, 326, 334, 521, 522, 342}, {220, 317, 523, 2200}},
    {"201001", false, 9, {363, 365, 366, 367, 368, 370}, {362, 364, 369, 3620}},
    {"200812", false, 10, {263, 527, 528, 273}, {261, 319, 529}},
    {"200812", false, 11, {345, 530, 531, 346}, {262, 344, 532}},
    {"200812", false, 12, {542, 544, 545, 546, 547, 549}, {541, 543, 548, 5410}},
    {"200812", false, 13, {351, 353, 354, 355, 356, 358}, {352, 357, 360, 3500}},
    {"201910", true, 1, {217, 218, 222, 225, 500, 501, 234}, {201, 221, 502, 2010}},
    {"201910", true, 2, {300, 303, 320, 328, 503, 504, 336}, {204, 300, 311, 505, 2040}},
    {"201910", true, 3, {301, 304, 321, 329, 506, 507, 337}, {206, 301, 312, 508, 2060}},
    {"201910", true, 4, {401, 403, 404, 405, 406, 408}, {400, 402, 407}},
    {"201910", true, 5, {411, 413, 414, 415, 416, 418}, {410, 412, 417}},
    {"201910", true, 6, {351, 353, 354, 355, 356, 358}, {352, 357, 360, 3500}},
    {"201910", true, 7, {363, 365, 366, 367, 368, 370}, {362, 364, 369, 3620}},
    {"201910", true, 8, {542, 544, 545, 546, 547, 549}, {541, 543, 548, 5410}},
    {"201910", true, 9, {421, 423, 424, 425, 426, 428}, {420, 422, 427}},
    {"201910", true, 10, {431, 433, 434, 435, 436, 438}, {430, 432, 437}},
    {"201910", true, 11, {263, 527, 528, 273}, {261, 319, 529}},
    {"201910", true, 12, {345, 530, 531, 346}, {262, 344, 532}},
};

// Label for SCOPED_TRACE, for example "DesDeuda(9) in 201001".
std::string nombre(const Columna& c) {
    return std::string(c.desde2019 ? "DesDeuda_2019(" : "DesDeuda(") + std::to_string(c.j) +
           ") in " + c.periodo;
}

} // namespace

// QString comparison is lexical, which orders six-digit year-month strings by date: "200812" <
// "200901" holds, so only 200812 leaves 217 open, while 200901 locks and empties it.
TEST(DebtColumns, HabDeudaOneLeavesTheWeeklyBoxOpenOnlyBefore200901) {
    for (const char* periodo : {"200812", "200901"}) {
        SCOPED_TRACE(periodo);
        Fixture f(periodo);
        f.closeEveryBox();
        f.model.setText(217, QStringLiteral("1,500"));
        HabDeuda(f.model, 1);
        const bool semanal = QString::fromLatin1(periodo) < QStringLiteral("200901");
        EXPECT_EQ(isOpen(f.model, 217), semanal);
        // opening keeps the text; the lock empties it
        EXPECT_EQ(f.model.text(217), semanal ? QStringLiteral("1,500") : QString());
        EXPECT_EQ(isClosed(f.model, 217), !semanal);
        for (int n : {218, 222, 225, 500, 501, 234})
            EXPECT_TRUE(isOpen(f.model, n)) << n;
    }
}

// From 201003, opening box 240 also closes the weekly boxes. Because every box was filled with
// "1,000", each box the lock empties logs a change. Box 240 keeps its text, so it logs none.
TEST(DebtColumns, OpeningAnyBoxFrom200901ClosesEveryWeeklyBox) {
    Fixture f("201003");
    f.fillEveryBox(QStringLiteral("1,000"));
    Habcasilla(f.model, 240);
    EXPECT_TRUE(isOpen(f.model, 240));
    for (int n : kCasillasSemanales)
        EXPECT_TRUE(isClosed(f.model, n)) << n;
    EXPECT_EQ(f.changed, (Lista{217, 300, 301, 302, 550}));

    // while the period is not set no lock applies
    Fixture nuevo("");
    nuevo.fillEveryBox();
    Habcasilla(nuevo.model, 240);
    EXPECT_TRUE(nuevo.changed.empty());
}

// Because isClosed requires empty text, matching closedBoxes already shows that the closed boxes
// were emptied. For example, row j=2 before 2019 expects the log 300, 303, 320, 328, 503, 504,
// 336, 204, 311, 505, 2040, with the second 300 dropped.
TEST(DebtColumns, DesDeudaClosesThenEmptiesTheBoxesOfItsColumn) {
    for (const Columna& c : kColumnas) {
        SCOPED_TRACE(nombre(c));
        Fixture f(c.periodo);
        f.fillEveryBox();
        c.desde2019 ? DesDeuda_2019(f.model, c.j) : DesDeuda(f.model, c.j);

        EXPECT_EQ(f.closedBoxes(), std::set<int>(c.cerradas.begin(), c.cerradas.end()));
        // a box closed first and listed again is already empty: no second change
        Lista esperado = c.cerradas;
        for (int n : c.vaciadas)
            if (std::find(esperado.begin(), esperado.end(), n) == esperado.end())
                esperado.push_back(n);
        EXPECT_EQ(f.changed, esperado);
        // the emptied boxes keep their state
        for (int n : c.vaciadas) {
            // A box that is only emptied must stay open, so emptying changes the text and nothing
            // else.
            if (std::find(c.cerradas.begin(), c.cerradas.end(), n) == c.cerradas.end()) {
                EXPECT_TRUE(isOpen(f.model, n)) << n;
            }
        }
    }
}

// After every box is closed, the call must open exactly the row's closed list. From 200901 the
// weekly boxes are taken out of that set, since the lock keeps them closed.
TEST(DebtColumns, HabDeudaOpensTheEntryBoxesOfItsColumn) {
    for (const Columna& c : kColumnas) {
        SCOPED_TRACE(nombre(c));
        Fixture f(c.periodo);
        f.closeEveryBox();
        c.desde2019 ? HabDeuda_2019(f.model, c.j) : HabDeuda(f.model, c.j);
        // A set, because openBoxes has no order and HabDeuda's order is not checked here.
        std::set<int> esperado(c.cerradas.begin(), c.cerradas.end());
        if (QString::fromLatin1(c.periodo) >= QStringLiteral("200901"))
            for (int n : kCasillasSemanales)
                esperado.erase(n);
        EXPECT_EQ(f.openBoxes(), esperado);
    }
}

// Positions 14 and 0 lie outside 1 to 13, and 13 and 0 lie outside 1 to 12. stateChanged is also
// logged, so the test proves that neither text nor state changes.
TEST(DebtColumns, PositionsOutsideTheRegimeChangeNothing) {
    Fixture f("200812");
    f.fillEveryBox();
    QObject::connect(&f.model, &DeclarationModel::stateChanged,
                     [&f](int n) { f.changed.push_back(n); });
    HabDeuda(f.model, 14);
    DesDeuda(f.model, 0);
    HabDeuda_2019(f.model, 13);
    DesDeuda_2019(f.model, 0);
    EXPECT_TRUE(f.changed.empty());
}

// The two groups together close and empty six boxes, in the order shown. Opening both groups again
// leaves no box closed.
TEST(DebtColumns, GamingGroupsOpenAndClose) {
    Fixture f("200812");
    f.fillEveryBox();
    DesLoteria(f.model);
    DesHipicos(f.model);
    EXPECT_EQ(f.changed, (Lista{240, 242, 243, 254, 256, 257}));
    EXPECT_EQ(f.closedBoxes(), (std::set<int>{240, 242, 243, 254, 256, 257}));
    HabLoteria(f.model);
    HabHipicos(f.model);
    EXPECT_TRUE(f.closedBoxes().empty());
}

TEST(DebtColumns, EstadoDeudaFollowsBaseBoxesAndAmendedConcepts) {
    // Value-initialised, so every slot is 0 except those the test sets.
    MarcasConcepto marcas{};
    marcas[0] = 1; // Apéndice III amended

    // Not amending: a base box holding a blank counts as filled.
    {
        Fixture f("200812");
        f.closeEveryBox();
        f.model.setText(203, QStringLiteral(" "));
        EstadoDeuda(f.model, false, marcas);
        EXPECT_TRUE(isOpen(f.model, 303));
        EXPECT_TRUE(isClosed(f.model, 218)); // base 200 empty
    }
    // Amending: Tasa 10% filled but not marked closes, and its tax box is emptied; a greyed
    // check box is no mark either.
    {
        Fixture f("200812");
        f.fillEveryBox();
        // marcas is shared with the first block, so slot 0 is still 1 here.
        marcas[11] = 2;
        EstadoDeuda(f.model, true, marcas);
        EXPECT_TRUE(isOpen(f.model, 218));
        EXPECT_TRUE(isClosed(f.model, 303));
        EXPECT_TRUE(f.model.text(204).isEmpty());
        EXPECT_TRUE(f.model.text(2040).isEmpty());
        EXPECT_EQ(f.model.text(203), QStringLiteral("7")); // the base box stays
        EXPECT_TRUE(isClosed(f.model, 542));
        EXPECT_EQ(f.model.text(550), QStringLiteral("7")); // not the column's to close
    }
    // From 201910 the columns follow the concepts of that regime: LitBCervezas (slot 7)
    // marked opens column 11, LitBPisco (slot 12) unmarked closes column 10.
    {
        Fixture f("201911");
        f.fillEveryBox();
        // A fresh set of marks, so only slot 7 is marked.
        MarcasConcepto m{};
        m[7] = 1;
        EstadoDeuda(f.model, true, m);
        EXPECT_TRUE(isOpen(f.model, 542));
        EXPECT_TRUE(isClosed(f.model, 351));
        EXPECT_TRUE(f.model.text(3500).isEmpty());
        EXPECT_EQ(f.model.text(350), QStringLiteral("7"));
        EXPECT_TRUE(isClosed(f.model, 401)); // LitAAlcoholes, slot 15 unmarked
    }
}
