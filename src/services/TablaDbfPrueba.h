#pragma once

// The dBASE III table the scripts' DBF tests start from, made byte by byte.

#include <QByteArray>

// NOMBRE C(10), VALOR N(8,2), FECHA D(8), holding `registros` records laid out in `datos`. A table
// with records was last updated on 2026-01-01; an empty one carries no date.
inline QByteArray tablaDbfPrueba(int registros = 0, const QByteArray& datos = QByteArray())
{
    const struct {
        const char* nombre;
        char tipo;
        int largo, decimales;
    } campos[] = {{"NOMBRE", 'C', 10, 0}, {"VALOR", 'N', 8, 2}, {"FECHA", 'D', 8, 0}};
    const int largoCabecera = 32 + 32 * 3 + 1, largoRegistro = 1 + 10 + 8 + 8;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    if (registros > 0) {
        b[1] = 126;
        b[2] = 1;
        b[3] = 1;
        b[4] = char(registros);
    }
    b[8] = char(largoCabecera & 0xFF);
    b[9] = char(largoCabecera >> 8);
    b[10] = char(largoRegistro);
    for (const auto& c : campos) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(c.nombre)), c.nombre);
        d[11] = c.tipo;
        d[16] = char(c.largo);
        d[17] = char(c.decimales);
        b += d;
    }
    b += '\x0D';
    b += datos;
    b += '\x1A';
    return b;
}
