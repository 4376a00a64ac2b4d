-- Settings of the installation (the last company chosen).
CREATE TABLE VARIOS (
    VARIAB     VARCHAR(60) NOT NULL,
    CONTENIDO  VARCHAR(400),
    CONSTRAINT PK_VARIOS PRIMARY KEY (VARIAB)
);
