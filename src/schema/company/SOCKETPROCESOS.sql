-- Posting requests handed to the socket web service: the client writes the row, the service finds
-- it by its token, posts, and marks it finished ("F") with the reason of a failure.
CREATE TABLE SOCKETPROCESOS (
    TOKEN       VARCHAR(100) NOT NULL,
    USUARIO     VARCHAR(20),
    KARDEXID    INTEGER,
    MENSAJE     VARCHAR(200),
    ESTADO      CHAR(1),
    FECHA       TIMESTAMP,
    TIPODOC     VARCHAR(2),
    MODO        CHAR(1),
    ANULAR      CHAR(1),
    CALVAL      CHAR(1),
    CONSTRAINT PK_SOCKETPROCESOS PRIMARY KEY (TOKEN)
);
