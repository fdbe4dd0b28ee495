-- A small catalogue for the connection tests: keys out of alphabetical order, a NULL value,
-- letters outside Windows-1252, a value longer than the first fetch width.
INSERT INTO Autores (IdAutor, a) VALUES
    (7, 'García Márquez, Gabriel'),
    (12, 'Garcia Marquez, Gabriel'),
    (3, 'Čapek, Karel'),
    (40, NULL),
    (5, 'Łukasiewicz, Jan'),
    (9, 'Zweig, Stefan');
INSERT INTO Autores (IdAutor, a) VALUES (100, 'Largo ' || replace(hex(zeroblob(150)), '00', 'ñá'));
INSERT INTO Autores (IdAutor, a) VALUES (101, 'Zzz ' || replace(hex(zeroblob(5000)), '00', 'ab'));
INSERT INTO Descriptores (IdDescriptor, cDescriptor) VALUES (1, 'Historia'), (2, 'historia');
INSERT INTO Aplicaciones (IdAplicacion, Aplicacion) VALUES (1, 'Lectura');
INSERT INTO Editoriales (IdEditorial, Editorial) VALUES (1, 'Anaya'), (2, 'Ed. Anaya');
INSERT INTO Ubicaciones (IdUbicacion, Ubicacion) VALUES (1, 'Sala 1');
INSERT INTO Procedencias (IdProcedencia, Procedencia) VALUES (1, 'Donación');
INSERT INTO Fondos (IdFondo, Titulo, IdAutor, IdEditorial) VALUES
    (1, 'Cien años de soledad', 7, 1), (2, 'El coronel no tiene quien le escriba', 12, 2);
