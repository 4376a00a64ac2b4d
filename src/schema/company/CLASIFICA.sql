-- Classifications of third parties; PORC_CF, PORC_CF2, PORC_CF3: fixed-charge factors of water, sewerage, cleaning
-- (negative: subsidy, positive: contribution). With utility billing a classification is also the tariff class of
-- subscribers: use class, stratum, producer data and tonnages for the utilities report, and the water, sewerage
-- and cleaning service codes (CODSERPUB) of the receivables reports.
CREATE TABLE CLASIFICA (
    CLASIFICAID INTEGER NOT NULL,
    CODIGO      CHAR(8),
    NOMBRE      CHAR(40),
    PORC_CF     DOUBLE PRECISION,
    PORC_CF2    DOUBLE PRECISION,
    PORC_CF3    DOUBLE PRECISION,
    CLASEUSO         VARCHAR(2),
    COD_CLASEUSO     VARCHAR(2),
    TIPOPRODUCTOR    VARCHAR(1),
    FACTPRODUCCION   VARCHAR(2),
    TONRESIDUOS      DOUBLE PRECISION,
    TONLIMPIEZA      DOUBLE PRECISION,
    TONBARRIDO       DOUBLE PRECISION,
    TONAPROVECHADAS  DOUBLE PRECISION,
    TONRECHAZO       DOUBLE PRECISION,
    INDICEACTAPLI    VARCHAR(2),
    CODSERPUBID      INTEGER,
    CODSERPUBALCID   INTEGER,
    CODSERPUBASEOID  INTEGER,
    CONSTRAINT PK_CLASIFICA PRIMARY KEY (CLASIFICAID)
);
CREATE GENERATOR CLASIFICAID_gen;
SET TERM ^ ;
CREATE TRIGGER SET_CLASIFICALLAVE FOR CLASIFICA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.CLASIFICAID IS NULL) THEN NEW.CLASIFICAID = GEN_ID(CLASIFICAID_gen, 1);
END^
SET TERM ; ^
