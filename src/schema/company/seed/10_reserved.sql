-- System rows that postings and balances rely on: branch 1, cost centre 1 ("00"), area 1 ("00"),
-- third party 1 ("00", balances without third party), the third party "ANULA" of annulled
-- documents, the default funding source "00", the fallback prefix "1" and the receivable/payable
-- document "000000" (kind, prefix and number run together) with its instalment "000", which the
-- company opening checks for and free receipt lines point to; dated before any document, so a
-- look-up by date finds it.
INSERT INTO SUCURSAL (SUCID, CODSUC, NOMSUC) VALUES (1, "01", "PRINCIPAL");
SET GENERATOR SUCID_gen TO 1;
INSERT INTO CENTROS (CENID, NRO, DESCRIP) VALUES (1, "00", "GENERAL");
SET GENERATOR CENID_gen TO 1;
INSERT INTO AREAD (AREADID, CODAREAD, NOMAREAD) VALUES (1, "00", "GENERAL");
SET GENERATOR AREADID_gen TO 1;
INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, TIPODOCIDEN, INACTIVO) VALUES (1, "00", "00", "GENERAL", "N", "N");
INSERT INTO TERCEROS (TERID, NIT, NITTRI, NOMBRE, TIPODOCIDEN, INACTIVO) VALUES (2, "ANULA", "ANULA", "DOCUMENTO ANULADO", "N", "N");
SET GENERATOR TERID_gen TO 2;
INSERT INTO FUENTEREC (FUENTERECID, FUENCODIGO, FUENNOMBRE) VALUES (1, "00", "GENERAL");
SET GENERATOR FUENTERECID_gen TO 1;
INSERT INTO PREFIJO (CODPREFIJO, DESPREFIJO) VALUES ("1", "GENERAL");
INSERT INTO DOCUMENTO (DOCUID, SUCID, CODCOMP, CODPREFIJO, NUMERO, TERID, FECHA) VALUES (1, 1, "00", "00", "00", 1, "1900-01-01");
SET GENERATOR DOCUID_gen TO 1;
INSERT INTO DEDOCUM (DEDOCUMID, DOCUID, ITEM) VALUES (1, 1, "000");
SET GENERATOR DEDOCUMID_gen TO 1;
