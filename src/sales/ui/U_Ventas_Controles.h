#pragma once

#include "db/DataSet.h"
#include "ui/FieldLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <initializer_list>

// Small builders of the invoice form's pages: controls keep the names the save rules read them by.
namespace sales::ventasui {

inline QLineEdit* edit(QWidget* padre, const char* nombre, db::DataSet* ds = nullptr, const char* campo = nullptr)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (ds && campo)
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
    return e;
}

inline QWidget* fila(QWidget* padre, std::initializer_list<QWidget*> ws, const char* nombre = nullptr)
{
    auto* f = new QWidget(padre);
    if (nombre)
        f->setObjectName(QLatin1String(nombre));
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws)
        h->addWidget(w);
    h->addStretch();
    return f;
}

inline QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto = QString())
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

inline QToolButton* boton(QWidget* padre, const char* nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace sales::ventasui
