-- Library catalogue: six auxiliary value tables plus the records, copies
-- and link tables that reference them. Keys are plain integers; there are
-- no foreign keys, triggers or UNIQUE pairs, so a merge must repoint every
-- reference itself.

-- Auxiliary tables: one key and one free-text value (NULL allowed).
CREATE TABLE Descriptores (
    IdDescriptor  INTEGER PRIMARY KEY,
    cDescriptor   TEXT
);

CREATE TABLE Aplicaciones (        -- pedagogical applications
    IdAplicacion  INTEGER PRIMARY KEY,
    Aplicacion    TEXT
);

CREATE TABLE Autores (
    IdAutor       INTEGER PRIMARY KEY,
    a             TEXT              -- author name, as catalogued
);

CREATE TABLE Editoriales (
    IdEditorial   INTEGER PRIMARY KEY,
    Editorial     TEXT
);

CREATE TABLE Ubicaciones (         -- shelf locations
    IdUbicacion   INTEGER PRIMARY KEY,
    Ubicacion     TEXT
);

CREATE TABLE Procedencias (        -- provenance: donation, purchase, ...
    IdProcedencia INTEGER PRIMARY KEY,
    Procedencia   TEXT
);

-- Bibliographic records.
CREATE TABLE Fondos (
    IdFondo       INTEGER PRIMARY KEY,
    Titulo        TEXT,
    Subtitulo     TEXT,
    Anio          INTEGER,          -- publication year
    ISBN          TEXT,
    Paginas       INTEGER,
    Edicion       TEXT,
    Notas         TEXT,
    CDU           TEXT,             -- class number, or a genre letter for fiction
    IdAutor       INTEGER,          -- main author
    IdEditorial   INTEGER           -- publisher
);

-- Physical copies of a record.
CREATE TABLE Ejemplares (
    IdEjemplar    INTEGER PRIMARY KEY,
    IdFondo       INTEGER,
    Signatura     TEXT,             -- shelf mark
    Registro      INTEGER,          -- accession number
    FechaAlta     TEXT,             -- ISO date of accession
    Prestable     INTEGER,          -- 1 if it may be lent
    IdUbicacion   INTEGER,
    IdProcedencia INTEGER
);

-- Many-to-many links; each row has its own key and a pair may repeat.
CREATE TABLE Fondos_Autores (
    IdFondoAutor      INTEGER PRIMARY KEY,
    IdFondo           INTEGER,
    IdAutor           INTEGER
);

CREATE TABLE Fondos_Descriptores (
    IdFondoDescriptor INTEGER PRIMARY KEY,
    IdFondo           INTEGER,
    IdDescriptor      INTEGER
);

CREATE TABLE Fondos_Aplicaciones (
    IdFondoAplicacion INTEGER PRIMARY KEY,
    IdFondo           INTEGER,
    IdAplicacion      INTEGER
);

-- One index per referencing column, so repointing a value stays fast.
CREATE INDEX ixFondosAutor          ON Fondos (IdAutor);
CREATE INDEX ixFondosEditorial      ON Fondos (IdEditorial);
CREATE INDEX ixEjemplaresFondo      ON Ejemplares (IdFondo);
CREATE INDEX ixEjemplaresUbicacion  ON Ejemplares (IdUbicacion);
CREATE INDEX ixEjemplaresProcedencia ON Ejemplares (IdProcedencia);
CREATE INDEX ixFondosAutoresFondo   ON Fondos_Autores (IdFondo);
CREATE INDEX ixFondosAutoresAutor   ON Fondos_Autores (IdAutor);
CREATE INDEX ixFondosDescFondo      ON Fondos_Descriptores (IdFondo);
CREATE INDEX ixFondosDescDescriptor ON Fondos_Descriptores (IdDescriptor);
CREATE INDEX ixFondosAplicFondo     ON Fondos_Aplicaciones (IdFondo);
CREATE INDEX ixFondosAplicAplicacion ON Fondos_Aplicaciones (IdAplicacion);
