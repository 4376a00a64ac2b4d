-- Extra data of a third party (same TERID): its tax regime flags ("S" when set) and the longest credit term it may get.
CREATE TABLE TERCEROSSELF (
    TERID       INTEGER NOT NULL,
    REGSIMPLIF  CHAR(1),
    AUTORRETEN  CHAR(1),
    TEREXENTO   CHAR(1),
    GRANCONTRI  CHAR(1),
    MAXPLAZO    INTEGER,
    LISTAVALART VARCHAR(10),
    CLASIFICAID INTEGER,
    EMPRESA     INTEGER,
    CONSTRAINT PK_TERCEROSSELF PRIMARY KEY (TERID)
);
