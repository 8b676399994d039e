#pragma once

#include <QStatusBar>

class QLabel;

namespace qx {

// The tax administration's status bar: the programs only write its texts; it shows the
// last text written to each.
class BarradeEstadoKVR : public QStatusBar {
    Q_OBJECT
public:
    explicit BarradeEstadoKVR(QWidget* parent = nullptr);

    void setEsruc(const QString& v);
    void setFormulario(const QString& v);
    void setNumdoc(const QString& v);
    void setRazonsocial(const QString& v);
    void setPeriodo_ejercicio(const QString& v);
    void setSemana(const QString& v);

    // Read back for tests and for the windows that echo the bar.
    QString esruc() const { return esruc_; }
    QString formulario() const;
    QString numdoc() const;
    QString razonsocial() const;
    QString periodo_ejercicio() const;
    QString semana() const { return semana_; }

private:
    QString esruc_;
    QString semana_;
    QLabel* numdoc_;
    QLabel* razonsocial_;
    QLabel* formulario_;
    QLabel* periodo_;
};

} // namespace qx
