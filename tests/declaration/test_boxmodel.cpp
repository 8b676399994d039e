/*
 * Tests the formatting and reading of box texts and the DeclarationModel that holds the form's
 * boxes. formaTexto fixes the display format: thousands commas, negatives in parentheses, whole
 * amounts, and an empty box for anything not numeric. Vale fixes how any text reads as a number.
 * The model tests fix the order in which setText notifies observers and runs the recalculation
 * callback, when the modified flag rises, which box numbers the model accepts, and how cerrar and
 * abrir change a box's state. Fixture gives each model a loading flag that the model reads through
 * a callback.
 */
#include "boxcatalog.h"
#include "boxvalue.h"
#include "declarationmodel.h"

#include <gtest/gtest.h>

using namespace qx937;

namespace {

std::string S(const QString& s) {
    return s.toStdString();
}

// A model with its own loading flag and a log of the recalculations it ran.
struct Fixture {
    bool loading = false;
    DeclarationModel model{[this] { return loading; }};
    std::vector<int> recalculated;
    Fixture() {
        model.setRecalculo([this](int n) { recalculated.push_back(n); });
    }
};

} // namespace

TEST(BoxValue, FormaRewritesInDisplayFormat) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"1500", "1,500"},
        {"-1500", "(1,500)"},
        {"0", "0"},
        {"-5", "(5)"},
        {"1234567", "1,234,567"},
        {"123456789012345", "123,456,789,012,345"},
        {" 42 ", "42"},
        {"+7", "7"},
        // display texts are numbers and come back unchanged
        {"1,500", "1,500"},
        {"(1,500)", "(1,500)"},
        {"1,234,567", "1,234,567"},
        // decimals round to a whole amount, halves away from zero
        {"1234.5", "1,235"},
        {"1234.49", "1,234"},
        {"-0.5", "(1)"},
        // not numeric: the box is emptied
        {"", ""},
        {"   ", ""},
        {"abc", ""},
        {"12abc", ""},
        {"1,,000", ""},
        {",100", ""},
        {"100,", ""},
        {"(-5)", ""},
        {"- 5", ""},
        {"1.2.3", ""},
        {"1e3", ""},
    };
    // formaTexto is called on its own, without a model, so no recalculation or notification takes
    // part.
    for (const Case& c : cases)
        EXPECT_EQ(S(formaTexto(QString::fromUtf8(c.text))), c.shown) << c.text;
}

// Vale reads the leading number of a text, so "12abc" gives 12 where formaTexto would empty the
// box. Boxes 222, 218 and 500 come out positive whatever the sign, while 221 and 502 keep it, e.g.
// "(1,234)" gives 1234 in 222 and -1234 in 221.
TEST(BoxValue, ValeReadsEveryFormatAndDeductionsAsPositive) {
    struct Case {
        int box;
        const char* text;
        long long value;
    } cases[] = {
        {222, "(1,234)", 1234}, // deduction box
        {221, "(1,234)", -1234},
        {222, "1,234", 1234},
        {221, "1,234", 1234},
        {218, "-1234", 1234},
        {500, "(1,234)", 1234},
        {502, "(1,234)", -1234},
        {221, "", 0},
        {221, "   ", 0},
        {221, "12abc", 12},
        {221, "-12abc", -12},
        {222, "-12abc", 12},
        {221, "abc", 0},
        {221, "1234.5", 1235},
        {221, "-1234.5", -1235},
    };
    // One model serves every case; each setText replaces the text the previous case left in the
    // same box.
    Fixture f;
    for (const Case& c : cases) {
        f.model.setText(c.box, QString::fromUtf8(c.text));
        EXPECT_EQ(f.model.Vale(c.box), qx::Decimal(c.value)) << c.box << " " << c.text;
    }
    // Vacio treats a box of blanks as empty, while "0" is a value.
    f.model.setText(221, "   ");
    EXPECT_TRUE(f.model.Vacio(221));
    f.model.setText(221, "0");
    EXPECT_FALSE(f.model.Vacio(221));
}

TEST(DeclarationModel, WriteRunsRecalculationDepthFirstAfterObservers) {
    Fixture f;
    std::vector<std::string> events;
    QString seen502;
    QObject::connect(&f.model, &DeclarationModel::textChanged,
                     [&](int n) { events.push_back("shown " + std::to_string(n)); });
    // Replaces the Fixture's logger for this test, so f.recalculated stays empty here.
    f.model.setRecalculo([&](int n) {
        events.push_back("recalc " + std::to_string(n));
        if (n == 201) {
            f.model.setText(221, "5");
            seen502 = f.model.text(502); // the chain of 221 is complete here
            f.model.setText(2010, "5");
        } else if (n == 221) {
            f.model.setText(502, "7");
        }
    });
    // Trace: the write to 201 notifies and recalculates; inside that, 221 notifies and
    // recalculates, which writes 502 and runs its chain to completion; only then does the 201
    // callback resume and write 2010.
    f.model.setText(201, "5");
    EXPECT_EQ(events,
              (std::vector<std::string>{"shown 201", "recalc 201", "shown 221", "recalc 221",
                                        "shown 502", "recalc 502", "shown 2010", "recalc 2010"}));
    EXPECT_EQ(S(seen502), "7");
    EXPECT_TRUE(f.model.bModificado());
}

// "1234" recalculates once when written and once more when Forma rewrites it as "1,234", so the
// log shows 221 twice.
TEST(DeclarationModel, OnlyARealChangeCountsAndFormaOfPlainDigitsChangesTwice) {
    Fixture f;
    f.model.setText(221, "1234");
    f.model.Forma(221);
    EXPECT_EQ(S(f.model.text(221)), "1,234");
    EXPECT_EQ(f.recalculated, (std::vector<int>{221, 221}));

    f.recalculated.clear();
    // Clears the flag, so the writes below that leave the text unchanged can be shown to raise
    // neither the flag nor a recalculation.
    f.model.setModificado(false);
    f.model.Forma(221);            // already in its display format
    f.model.setText(221, "1,234"); // the same text again
    f.model.Forma(218);            // empty stays empty
    EXPECT_TRUE(f.recalculated.empty());
    EXPECT_FALSE(f.model.bModificado());

    f.model.setText(221, "");
    EXPECT_EQ(f.recalculated, (std::vector<int>{221}));
    EXPECT_TRUE(f.model.bModificado());
}

// While the loading callback answers true, writes still notify (three times here: setText, Forma's
// rewrite and the second setText) and still raise the modified flag, but no recalculation runs.
TEST(DeclarationModel, LoadingMarksChangedAndShowsButRecomputesNothing) {
    Fixture f;
    int shown = 0;
    QObject::connect(&f.model, &DeclarationModel::textChanged, [&](int) { ++shown; });
    f.loading = true;
    f.model.setText(201, "1500");
    f.model.Forma(201);
    f.model.setText(2010, "1,500");
    EXPECT_TRUE(f.recalculated.empty());
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(f.model.bModificado());
    // the load clears the flag last; later edits recompute again
    f.model.setModificado(false);
    f.loading = false;
    f.model.setText(201, "(1,500)");
    EXPECT_EQ(f.recalculated, (std::vector<int>{201}));
    // Box 201 keeps the sign of a parenthesised amount: "(1,500)" reads as -1500.
    EXPECT_EQ(f.model.Vale(201), qx::Decimal(-1500));
}

// existe accepts only the form's box numbers, copy boxes such as 2010 included.
TEST(DeclarationModel, HoldsEveryBoxOfTheFormAndIgnoresOthers) {
    Fixture f;
    for (int n : {200, 201, 2010, 2040, 3620, 5410, 594, 662, 663, 644, 661, 687, 705, 6, 17})
        EXPECT_TRUE(f.model.existe(n)) << n;
    for (int n : {2, 5, 7, 12, 15, 598, 599, 721, 722, 790, 871, 105, 199, 600, 619, 636, 639})
        EXPECT_FALSE(f.model.existe(n)) << n;

    // Writes to a box the model does not hold are dropped without notice: its text reads empty, it
    // has no state, and nothing is flagged or recalculated.
    f.model.setText(790, "01/02/2025");
    f.model.setHabilitada(790, false);
    EXPECT_EQ(S(f.model.text(790)), "");
    EXPECT_EQ(f.model.estado(790), nullptr);
    EXPECT_FALSE(f.model.bModificado());
    EXPECT_TRUE(f.recalculated.empty());
}

// cerrar empties, disables and locks the box and gives it the Boton background; each of these
// emits stateChanged, and the emptying is also a text change.
TEST(DeclarationModel, OpenAndCloseSetTheBoxStates) {
    Fixture f;
    std::vector<int> changed;
    QObject::connect(&f.model, &DeclarationModel::stateChanged,
                     [&](int n) { changed.push_back(n); });
    f.model.setText(217, "300");
    f.recalculated.clear();

    f.model.cerrar(217);
    // The pointer is read once and checked again after abrir, so it must keep pointing at the same
    // box's state across the model's calls.
    const EstadoCasilla* e = f.model.estado(217);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(S(e->texto), "");
    EXPECT_FALSE(e->habilitada);
    EXPECT_TRUE(e->bloqueada);
    EXPECT_EQ(e->fondo, FondoCasilla::Boton);
    EXPECT_EQ(f.recalculated, (std::vector<int>{217})); // emptying is a change
    EXPECT_EQ(changed, (std::vector<int>{217, 217, 217}));

    f.model.setText(217, "5");
    f.model.abrir(217);
    EXPECT_EQ(S(e->texto), "5");
    EXPECT_TRUE(e->habilitada);
    EXPECT_FALSE(e->bloqueada);
    EXPECT_EQ(e->fondo, FondoCasilla::Blanco);

    changed.clear();
    // abrir on a box that is already open emits nothing.
    f.model.abrir(217); // already open
    EXPECT_TRUE(changed.empty());
}

// aConcepto is indexed by slot; aConcepto2019 by position minus one, so index 3 holds position 4
// and index 10 holds position 11, the lotteries concept.
TEST(DeclarationModel, ConceptNamesIndexedBySlotAndByPosition) {
    Fixture f;
    const EstadoFormulario& form = f.model.formulario();
    EXPECT_EQ(S(form.aConcepto[9]), "Loterias, Bingos,Rifas y Sorteos");
    EXPECT_EQ(S(form.aConcepto[12]), "Apéndice IV - Pisco");
    EXPECT_EQ(S(form.aConcepto2019[3]), "Apéndice IV - Literal A Alcoholes"); // slot 15
    EXPECT_EQ(S(form.aConcepto2019[10]), "Loterias,Bingos,Rifas y Sorteos");
    for (const QString& s : form.aConcepto)
        EXPECT_FALSE(s.isEmpty());
    for (const QString& s : form.aConcepto2019)
        EXPECT_FALSE(s.isEmpty());
}
