#include "masters/CuentasListas.h"

namespace masters::cuentas {

const QStringList& ItemsIva()
{
    static const QStringList l{
        QString(),
        QStringLiteral("27-Por operaciones gravadas al 5%"),
        QStringLiteral("28-Por operaciones gravadas a la tarifa general"),
        QStringLiteral("29-A.I.U por operaciones gravadas (Base Gravable especial)"),
        QStringLiteral("30-Por exportacion de bienes"),
        QStringLiteral("31-Por exportacion de servicios"),
        QStringLiteral("32-Por ventas a sociedades de comercializacion internacional"),
        QStringLiteral("33-Por ventas a zonas francas"),
        QStringLiteral("34-Por juegos de suerte y azar"),
        QStringLiteral("35-Por operaciones exentas (Arts. 477, 478 y 481 E.T.)"),
        QStringLiteral("36-Por venta de cerveza de producción nacional o importada"),
        QStringLiteral("37-Por venta de licores, aperitivos, vinos y similares"),
        QStringLiteral("38-Por operaciones excluidas"),
        QStringLiteral("39-Por operaciones no gravadas"),
        QStringLiteral("41-Devoluciones en ventas anuladas, rescindidas o resueltas"),
        QStringLiteral("43-Compras importaciones De bienes gravados a la tarifa del 5%"),
        QStringLiteral("44-Compras importaciones De bienes gravados a la tarifa general"),
        QStringLiteral("45-Compras importaciones De bienes y servicios gravados provenientes de Zonas Francas"),
        QStringLiteral("46-Compras importaciones De bienes no gravados"),
        QStringLiteral("47-Compras importaciones De bienes y servicios no gravados provenientes de Zonas Francas"),
        QStringLiteral("48-Compras importaciones De servicios"),
        QStringLiteral("49-Compras nacionales De bienes gravados a la tarifa del 5%"),
        QStringLiteral("50-Compras nacionales De bienes gravados a la tarifa general"),
        QStringLiteral("51-Compras nacionales De servicios gravados a la tarifa del 5%"),
        QStringLiteral("52-Compras nacionales De servicios gravados a la tarifa general"),
        QStringLiteral("53-Compras nacionales De bienes y servicios excluidos, exentos y no gravados"),
        QStringLiteral("55-Compras Devoluciones en compras anuladas, rescindidas o resueltas en este periodo"),
        QStringLiteral("57-Impuesto Generado A la tarifa del 5%"),
        QStringLiteral("58-Impuesto Generado A la tarifa general"),
        QStringLiteral("59-Impuesto Generado Sobre AIU en operaciones gravadas (Base gravable especial)"),
        QStringLiteral("60-Impuesto Generado En juegos de suerte y azar"),
        QStringLiteral("61-Impuesto Generado En venta de cerveza de producción nacional o importada"),
        QStringLiteral("62-En venta de licores, aperitivos, vinos y similares 5%"),
        QStringLiteral("63-Impuesto Generado En retiro de inventario para activos fijos, consumo, muestras gratis o donaciones"),
        QStringLiteral("64-Impuesto Generado IVA recuperado en devoluciones en compras anuladas, rescindidas o resueltas"),
        QStringLiteral("66-Impuesto Descontable Por importaciones gravadas a la tarifa del 5%"),
        QStringLiteral("67-Impuesto Descontable Por importaciones gravadas a la tarifa general"),
        QStringLiteral("68-Impuesto Descontable  De bienes y servicios gravados provenientes de Zonas Francas"),
        QStringLiteral("69-Impuesto Descontable Por compras de bienes gravados a la tarifa del 5%"),
        QStringLiteral("70-Impuesto Descontable Por compras de bienes gravados a la tarifa genera"),
        QStringLiteral("71-Por licores, aperitivos, vinos y similares"),
        QStringLiteral("72-Impuesto Descontable Por servicios gravados a la tarifa del 5%"),
        QStringLiteral("73-Impuesto Descontable Por servicios gravados a la tarifa general"),
        QStringLiteral("74-Descuento IVA exploración hidrocarburos Art. 485-2 E.T."),
        QStringLiteral("76-Impuesto Descontable IVA retenido por servicios prestados en Colombia por no domiciliados o no residentes"),
        QStringLiteral("77-Impuesto Descontable IVA resultante por devoluciones en ventas anuladas, rescindidas o resueltas"),
        QStringLiteral("78-Ajuste impuestos descontables (pérdidas, hurto o castigo de inventarios) "),
        QStringLiteral("82-Impuesto Descontable Saldo a favor del período fiscal anterior"),
        QStringLiteral("83-Impuesto Descontable Retenciones por IVA que le practicaron"),
        QStringLiteral("85-Sanciones"),
        QStringLiteral("88-Saldo susceptible a devolución y/o compensación por el presente periodo"),
        QStringLiteral("89-Saldo a favor susceptible de ser devuelto y/o compensado a imputar en el periodo siguiente"),
        QStringLiteral("90-Saldo a favor sin derecho a devolución y/o Compensación susceptible de ser imputado en el siguiente periodo"),
    };
    return l;
}

const QStringList& ItemsRetFuente()
{
    static const QStringList l{
        QString(),
        QStringLiteral("27-Base Sujeta a Ret. - Rentas de trabajo"),
        QStringLiteral("28-Base Sujeta a Ret. - Rentas de pensiones"),
        QStringLiteral("29-Base Sujeta a Ret. - Honorarios"),
        QStringLiteral("30-Base Sujeta a Ret. - Comisiones"),
        QStringLiteral("31-Base Sujeta a Ret. - Servicios"),
        QStringLiteral("32-Base Sujeta a Ret. - Rendimientos Financieros e intereses"),
        QStringLiteral("33-Base Sujeta a Ret. - Arrendamientos (Muebles e inmuebles)"),
        QStringLiteral("34-Base Sujeta a Ret. - Regalias y explotacion de la propiedad intelectual"),
        QStringLiteral("35-Base Sujeta a Ret. - Dividendos y participaciones"),
        QStringLiteral("36-Base Sujeta a Ret. - Compras"),
        QStringLiteral("37-Base Sujeta a Ret. - Transacciones con tarjetas débito y crédito"),
        QStringLiteral("38-Base Sujeta a Ret. - Contratos de construcción"),
        QStringLiteral("39-Base Sujeta a Ret. - Enajenación de activos fijos de personas naturales ante notarios y autoridades de tránsito"),
        QStringLiteral("40-Base Sujeta a Ret. - Loterias, rifas, apuestas y similares"),
        QStringLiteral("41-Base Sujeta a Ret. - Otros pagos sujetos a retención"),
        QStringLiteral("42-Autorretenciones-Base Sujeta a Ret. - Decreto 2201 de 2016"),
        QStringLiteral("43-Autorretenciones-Base Sujeta a Ret. - Ventas"),
        QStringLiteral("44-Autorretenciones-Base Sujeta a Ret. - Honorarios"),
        QStringLiteral("45-Autorretenciones-Base Sujeta a Ret. - Comisiones"),
        QStringLiteral("46-Autorretenciones-Base Sujeta a Ret. - Servicios"),
        QStringLiteral("47-Autorretenciones-Base Sujeta a Ret. - Rendimientos Financieros"),
        QStringLiteral("48-Autorretenciones-Base Sujeta a Ret. - Otros Conceptos"),
        QStringLiteral("49-Base Sujeta a Ret. - Pagos o abonos en cuenta al exterior a paises sin convenio"),
        QStringLiteral("50-Base Sujeta a Ret. - Pagos o abonos en cuenta al exterior a paises con convenio vigente"),
        QStringLiteral("51-Ret. a titulo de renta - Rentas de trabajo"),
        QStringLiteral("52-Ret. a titulo de renta - Rentas de pensiones"),
        QStringLiteral("53-Ret. a titulo de renta - Honorarios"),
        QStringLiteral("54-Ret. a titulo de renta - Comisiones"),
        QStringLiteral("55-Ret. a titulo de renta - Servicios"),
        QStringLiteral("56-Ret. a titulo de renta - Rendimientos Financieros e intereses"),
        QStringLiteral("57-Ret. a titulo de renta - Arrendamientos (Muebles e inmuebles)"),
        QStringLiteral("58-Ret. a titulo de renta - Regalias y explotacion de la propiedad intelectual"),
        QStringLiteral("59-Ret. a titulo de renta - Dividendos y participaciones"),
        QStringLiteral("60-Ret. a titulo de renta - Compras"),
        QStringLiteral("61-Ret. a titulo de renta - Transacciones con tarjetas débito y crédito"),
        QStringLiteral("62-Ret. a titulo de renta - Contratos de construcción"),
        QStringLiteral("63-Ret. a titulo de renta - Enajenación de activos fijos de personas naturales ante notarios y autoridades de tránsito"),
        QStringLiteral("64-Ret. a titulo de renta - Loterias, rifas, apuestas y similares"),
        QStringLiteral("65-Ret. a titulo de renta - Otros pagos sujetos a retención"),
        QStringLiteral("66-Autorretenciones-Ret. a titulo de renta - Decreto 2201 de 2016"),
        QStringLiteral("67-Autorretenciones-Ret. a titulo de renta - Ventas"),
        QStringLiteral("68-Autorretenciones-Ret. a titulo de renta - Honorarios"),
        QStringLiteral("69-Autorretenciones-Ret. a titulo de renta - Comisiones"),
        QStringLiteral("70-Autorretenciones-Ret. a titulo de renta - Servicios"),
        QStringLiteral("71-Autorretenciones-Ret. a titulo de renta - Rendimientos Financieros"),
        QStringLiteral("72-Autorretenciones-Ret. a titulo de renta - Otros Conceptos"),
        QStringLiteral("73--Ret. a titulo de renta - Pagos o abonos en cuenta al exterior a paises sin convenio"),
        QStringLiteral("74--Ret. a titulo de renta - Pagos o abonos en cuenta al exterior a paises con convenio vigente"),
        QStringLiteral("75-Menos retenciones practicadas en exceso o indebidas por operaciones anuladas, rescindidas o resultadas"),
        QStringLiteral("77-Retenciones practicadas a titulo de I.V.A. - A responsables del régimen común"),
        QStringLiteral("78-Retenciones practicadas a titulo de I.V.A. - Practicadas por servicios a no residentes o no domiciliados"),
        QStringLiteral("79-Retenciones practicadas a titulo de I.V.A. - Menos retenciones practicadas en exceso o indebidas por operaciones anuladas, rescindidas o resultadas"),
        QStringLiteral("81-Retenciones impuesto de timbre nacional"),
        QStringLiteral("83-Sanciones"),
    };
    return l;
}

const QStringList& ItemsRetIca()
{
    static const QStringList l{
        QString(),
        QStringLiteral("18. Retenciones Causadas por Actividad Industrial"),
        QStringLiteral("19. Retenciones Causadas por Actividad Comercial"),
        QStringLiteral("20. Retenciones Causadas por Actividad de Servicios"),
        QStringLiteral("22. Mas Sanción por Presentación Extemporánea"),
        QStringLiteral("23. Mas Otras Sanciones (Correcciones, ETC)"),
    };
    return l;
}

const QStringList& ItemsRegcon()
{
    static const QStringList l{
        QString(),
        QStringLiteral("1- Pagos por Salarios"),
        QStringLiteral("2- Cesantias e Intereses de Cesantías Efectivamente Pagadas al Empleado"),
        QStringLiteral("3- Pagos por Gastos de Representación"),
        QStringLiteral("4- Pagos por Pensiones de Jubilación o Invalidez"),
        QStringLiteral("5-Otros pagos"),
        QStringLiteral("6- Aportes Obligatorios por Salud a Cargo del Trabajador"),
        QStringLiteral("7- Aportes Obligatorios a Fondos de Pensiones y Solidaridad Pensional a Cargo del Trabajador"),
        QStringLiteral("8- Aportes Voluntarios a Fondos de Pensiones Voluntarias"),
        QStringLiteral("9- Aportes a Cuentas AFC"),
        QStringLiteral("E- Pagos por Emolumentos Eclesiásticos"),
        QStringLiteral("R- Retenciones en la Fuente por Pagos de Rentas de Trabajo o Pensiones"),
        QStringLiteral("H- Pagos por Honorarios"),
        QStringLiteral("S- Pagos por Servicios"),
        QStringLiteral("C- Pagos por Comisiones"),
        QStringLiteral("P- Pagos por Prestacion Social"),
        QStringLiteral("V-Pagos por Viaticos"),
        QStringLiteral("T- Pagos por Compensaciones por el Trabajo Asociado Cooperativo"),
        QStringLiteral("B- Pagos Realizados con Bonos Electrónicos o de Papel de Servicio, Cheques, Tarjetas, Vales, Etc."),
        QStringLiteral("A- Aportes a Cuentas AVC"),
        QStringLiteral("N-Apoyos Economicos No Reembolsable del Estado"),
        QStringLiteral("U- Pagos por Alimentación Menores a 41 UVT"),
        QStringLiteral("M- Pagos por Alimentación Mayores a 41 UVT"),
        QStringLiteral("D- Aportes Voluntarios al Régimen de Ahorro Individual con Solidariad - RAIS"),
        QStringLiteral("F- Cesantías Consignadas al Fondo de Cesantías"),
        QStringLiteral("G- IVA Mayor Valor del Costo o Gasto"),
        QStringLiteral("I- Retención en la Fuente a Título de IVA"),
        QStringLiteral("J- Auxilio de Cesantias Reconocido a Trabajadores del Regimen Tradicional del Codigo Sustantivo del Trabajo, Capitulo VII Titulo VIII PP"),
    };
    return l;
}

QString CodigoItem(const QString& item, Declaracion d)
{
    if (item.trimmed().isEmpty())
        return QString();
    switch (d) {
    case Declaracion::RetIca: {
        const qsizetype punto = item.indexOf(QLatin1Char('.'));
        return punto < 0 ? QString() : item.left(punto).trimmed();
    }
    case Declaracion::Regcon: return item.left(1);
    default: {
        const qsizetype guion = item.indexOf(QLatin1Char('-'));
        return guion < 0 ? QString() : item.left(guion).trimmed();
    }
    }
}

const QStringList& Items(Declaracion d)
{
    switch (d) {
    case Declaracion::Iva: return ItemsIva();
    case Declaracion::RetFuente: return ItemsRetFuente();
    case Declaracion::RetIca: return ItemsRetIca();
    default: return ItemsRegcon();
    }
}

int IndiceCodigo(const QString& codigo, Declaracion d)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return 0;
    const QStringList& l = Items(d);
    for (int i = 1; i < l.size(); ++i)
        if (CodigoItem(l[i], d) == c)
            return i;
    return -1;
}

} // namespace masters::cuentas
