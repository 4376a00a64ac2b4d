-- Extra data of a third party (same TERID): its tax regime flags ("S" when set) and the longest credit term it may get.
CREATE TABLE TERCEROSSELF (
    TERID       INTEGER NOT NULL,
    REGSIMPLIF  CHAR(1),
    AUTORRETEN  CHAR(1),
    TEREXENTO   CHAR(1),
    GRANCONTRI  CHAR(1),
    MAXPLAZO    INTEGER,
    CREDFISCAL  VARCHAR(20),
    FIADOR1     INTEGER,
    FIADOR2     INTEGER,
    CONSTRAINT PK_TERCEROSSELF PRIMARY KEY (TERID)
);
