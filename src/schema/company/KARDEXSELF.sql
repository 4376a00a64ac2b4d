-- Extra data of a document (same KARDEXID): the document it refers to (the invoice a return belongs to).
CREATE TABLE KARDEXSELF (
    KARDEXID    INTEGER NOT NULL,
    FACTID      INTEGER,
    INTMORARES  DOUBLE PRECISION,
    INTMORACOM  DOUBLE PRECISION,
    CONSTRAINT PK_KARDEXSELF PRIMARY KEY (KARDEXID)
);
