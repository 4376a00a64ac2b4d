-- Sales base of a receivable document per product line and price type, copied from its invoice.
CREATE TABLE DOC_LINEA (
    DOCUID      INTEGER NOT NULL,
    CODLINEA    VARCHAR(10) NOT NULL,
    TIPOPRECIO  INTEGER NOT NULL,
    VRBASEL     DOUBLE PRECISION DEFAULT 0,
    CONSTRAINT PK_DOC_LINEA PRIMARY KEY (DOCUID, CODLINEA, TIPOPRECIO)
);
