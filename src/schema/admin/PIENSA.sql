-- Thoughts shown at start-up; its presence also marks a file as an administration database.
CREATE TABLE PIENSA (
    CODPEN  VARCHAR(6) NOT NULL,
    AUTOR   VARCHAR(40) NOT NULL,
    DESPEN  BLOB SUB_TYPE TEXT NOT NULL,
    CONSTRAINT PK_PIENSA PRIMARY KEY (CODPEN)
);
