-- Demo catalogue of a secondary-school library, as left behind by a
-- migration from an older program: the auxiliary tables hold the same
-- value spelt several ways (accents, case, punctuation, initials, word
-- order, trailing blanks, abbreviations), plus a NULL, an empty string and
-- one very long corporate name. Every variant is referenced somewhere, so
-- merging any group visibly repoints rows.
--
-- Auxiliary keys are explicit and deliberately unrelated to alphabetical
-- order. Records, copies and links are derived deterministically from the
-- temporary tables below (no random()).

BEGIN;

-- ---------------------------------------------------------------------
-- Autores
-- ---------------------------------------------------------------------
INSERT INTO Autores (IdAutor, a) VALUES
    -- García Márquez: accents, case, initial, word order, trailing blank
    (17,  'García Márquez, Gabriel'),
    (203, 'Garcia Marquez, Gabriel'),
    (88,  'GARCÍA MÁRQUEZ, GABRIEL'),
    (341, 'G. García Márquez'),
    (129, 'Gabriel García Márquez'),
    (56,  'García Márquez, Gabriel '),
    -- Cervantes
    (3,   'Cervantes Saavedra, Miguel de'),
    (212, 'Cervantes, Miguel de'),
    (97,  'Miguel de Cervantes'),
    (305, 'Cervantes Saavedra, Miguel de.'),
    -- Pérez Galdós
    (45,  'Pérez Galdós, Benito'),
    (260, 'Perez Galdos, Benito'),
    (118, 'Pérez Galdós, B.'),
    (333, 'Galdós, Benito Pérez'),
    -- García Lorca
    (9,   'García Lorca, Federico'),
    (174, 'Garcia Lorca, Federico'),
    (287, 'Federico García Lorca'),
    (61,  'García Lorca, F.'),
    -- Machado
    (22,  'Machado, Antonio'),
    (190, 'Machado Ruiz, Antonio'),
    (310, 'MACHADO, ANTONIO'),
    -- Delibes
    (31,  'Delibes, Miguel'),
    (245, 'Delibes Setién, Miguel'),
    (152, 'Delibes, Miguel.'),
    -- Matute
    (74,  'Matute, Ana María'),
    (266, 'Matute, Ana Maria'),
    (199, 'Matute, A. M.'),
    -- Fuertes
    (12,  'Fuertes, Gloria'),
    (228, 'Fuertes,Gloria'),
    (317, 'fuertes, gloria'),
    -- Pardo Bazán
    (83,  'Pardo Bazán, Emilia'),
    (271, 'Pardo Bazan, Emilia'),
    -- Unamuno
    (5,   'Unamuno, Miguel de'),
    (254, 'Unamuno y Jugo, Miguel de'),
    (137, 'Miguel de Unamuno'),
    -- Bécquer
    (28,  'Bécquer, Gustavo Adolfo'),
    (219, 'Becquer, Gustavo Adolfo'),
    (106, 'Bécquer, G. A.'),
    -- Verne: translated and original first name
    (18,  'Verne, Julio'),
    (241, 'Verne, Jules'),
    (108, 'Julio Verne'),
    -- Letters outside Windows-1252
    (140, 'Čapek, Karel'),
    (36,  'Capek, Karel'),
    (295, 'Čapek, K.'),
    (167, 'Łukasiewicz, Jan'),
    (52,  'Lukasiewicz, Jan'),
    (208, 'Dvořák, Antonín'),
    (99,  'Dvorak, Antonin'),
    (277, 'Szymborska, Wisława'),
    (43,  'Szymborska, Wislawa'),
    -- Transliteration variants
    (65,  'Dostoievski, Fiódor'),
    (233, 'Dostoyevski, Fiodor'),
    (181, 'Dostoievski, Fedor M.'),
    (110, 'Chéjov, Antón'),
    (299, 'Chejov, Anton'),
    -- Diaeresis and accents on foreign names
    (15,  'Brontë, Emily'),
    (282, 'Bronte, Emily'),
    (163, 'Nöstlinger, Christine'),
    (302, 'Nostlinger, Christine'),
    (37,  'Saint-Exupéry, Antoine de'),
    (283, 'Saint-Exupery, Antoine de'),
    -- Punctuation of initials
    (123, 'Tolkien, J. R. R.'),
    (230, 'Tolkien, J.R.R.'),
    -- Surname forms
    (71,  'Gallego García, Laura'),
    (240, 'Gallego, Laura'),
    (318, 'Rodríguez Almodóvar, Antonio'),
    (319, 'Rodríguez Almodóvar, A.'),
    (26,  'Ibáñez, Francisco'),
    (311, 'Ibañez, Francisco'),
    -- Collective and anonymous authorship
    (1,   'VV. AA.'),
    (111, 'VV.AA.'),
    (222, 'Varios autores'),
    (10,  'Anónimo'),
    (227, 'Anonimo'),
    (8,   'Real Academia Española'),
    (214, 'Real Academia Espanola'),
    (101, 'R.A.E.'),
    -- Corporate author: full form, short forms, acronym
    (19,  'España. Ministerio de Educación y Ciencia'),
    (226, 'Ministerio de Educación y Ciencia'),
    (134, 'Ministerio de Educacion y Ciencia'),
    (321, 'MEC'),
    -- A corporate heading longer than 250 characters
    (250, 'España. Ministerio de Educación y Ciencia. Secretaría General Técnica. Centro de Publicaciones, en colaboración con el Centro de Investigación y Documentación Educativa (CIDE) y la Subdirección General de Programas Experimentales, Servicio de Innovación, Área de Bibliotecas Escolares y Fomento de la Lectura'),
    -- Name lost in the migration
    (200, NULL);

INSERT INTO Autores (IdAutor, a) VALUES
    (2,   'Orwell, George'),
    (7,   'Borges, Jorge Luis'),
    (11,  'Jiménez, Juan Ramón'),
    (14,  'Allende, Isabel'),
    (25,  'Neruda, Pablo'),
    (29,  'Thomas, Hugh'),
    (30,  'Lindo, Elvira'),
    (33,  'Valle-Inclán, Ramón María del'),
    (35,  'Lem, Stanisław'),
    (39,  'Pérez-Reverte, Arturo'),
    (41,  'Góngora, Luis de'),
    (44,  'Montessori, María'),
    (46,  'Rivas, Manuel'),
    (48,  'Vargas Llosa, Mario'),
    (49,  'Shakespeare, William'),
    (51,  'Hawking, Stephen'),
    (54,  'Baroja, Pío'),
    (57,  'Quino'),
    (58,  'Cela, Camilo José'),
    (59,  'Kundera, Milan'),
    (62,  'Dahl, Roald'),
    (66,  'Mistral, Gabriela'),
    (67,  'Mihura, Miguel'),
    (69,  'Rowling, J. K.'),
    (73,  'Sierra i Fabra, Jordi'),
    (77,  'Alberti, Rafael'),
    (79,  'Tonucci, Francesco'),
    (81,  'Blasco Ibáñez, Vicente'),
    (84,  'Carroll, Lewis'),
    (86,  'Martín Gaite, Carmen'),
    (87,  'Urberuaga, Emilio'),
    (90,  'Zorrilla, José'),
    (91,  'Wilde, Oscar'),
    (93,  'Cortázar, Julio'),
    (95,  'Gombrich, E. H.'),
    (96,  'Farias, Juan'),
    (102, 'Salinas, Pedro'),
    (103, 'Austen, Jane'),
    (112, 'Menéndez Pidal, Ramón'),
    (113, 'Vega, Lope de'),
    (115, 'Muñoz Molina, Antonio'),
    (117, 'Bradbury, Ray'),
    (119, 'Hergé'),
    (121, 'Kazantzakis, Nikos'),
    (124, 'Savater, Fernando'),
    (126, 'Alas, Leopoldo "Clarín"'),
    (127, 'Kertész, Imre'),
    (131, 'Rulfo, Juan'),
    (135, 'Benedetti, Mario'),
    (139, 'Piaget, Jean'),
    (142, 'Tuñón de Lara, Manuel'),
    (144, 'Goytisolo, Juan'),
    (146, 'Valverde, José María'),
    (147, 'Ende, Michael'),
    (148, 'Alonso, Fernando'),
    (156, 'Buero Vallejo, Antonio'),
    (157, 'Alonso, Juan Ramón'),
    (158, 'Hašek, Jaroslav'),
    (159, 'Twain, Mark'),
    (160, 'Homero'),
    (168, 'Rodoreda, Mercè'),
    (170, 'Rojas, Fernando de'),
    (172, 'Pamuk, Orhan'),
    (175, 'Moliner, María'),
    (176, 'Sender, Ramón J.'),
    (179, 'Tolstói, León'),
    (183, 'Goscinny, René'),
    (185, 'Hernández, Miguel'),
    (186, 'Sagan, Carl'),
    (187, 'Gómez Cerdá, Alfredo'),
    (192, 'Kafka, Franz'),
    (195, 'Calderón de la Barca, Pedro'),
    (197, 'Rodari, Gianni'),
    (204, 'Castro, Rosalía de'),
    (209, 'Laforet, Carmen'),
    (213, 'Larra, Mariano José de'),
    (216, 'Mrożek, Sławomir'),
    (220, 'Paz, Octavio'),
    (221, 'Martín Garzo, Gustavo'),
    (223, 'Aleixandre, Vicente'),
    (231, 'Vicens Vives, Jaume'),
    (236, 'Mendoza, Eduardo'),
    (237, 'Poe, Edgar Allan'),
    (239, 'Azorín'),
    (246, 'Hrabal, Bohumil'),
    (248, 'Casona, Alejandro'),
    (249, 'Uderzo, Albert'),
    (251, 'Stevenson, Robert Louis'),
    (257, 'Espronceda, José de'),
    (258, 'Freire, Paulo'),
    (261, 'Ruano, Alfonso'),
    (262, 'Ruiz Zafón, Carlos'),
    (263, 'Preston, Paul'),
    (264, 'Huxley, Aldous'),
    (267, 'Fernández Paz, Agustín'),
    (269, 'Gaarder, Jostein'),
    (274, 'Sófocles'),
    (275, 'Dickens, Charles'),
    (279, 'Cernuda, Luis'),
    (286, 'Quevedo, Francisco de'),
    (289, 'Fernández de Moratín, Leandro'),
    (291, 'Márai, Sándor'),
    (292, 'Marías, Javier'),
    (296, 'Lázaro Carreter, Fernando'),
    (297, 'Atxaga, Bernardo'),
    (303, 'Storni, Alfonsina'),
    (312, 'Sorribas, Sebastià'),
    (315, 'Janer Manila, Gabriel'),
    (320, 'Novo, María'),
    (323, 'Ruiz Benavente, Anselmo'),
    -- textbook authors
    (280, 'Ortega Pascual, Rosa'),
    (288, 'Benítez Soler, Andrés'),
    (293, 'Lozano Cid, Marta'),
    (298, 'Iglesias Roca, Tomás'),
    (304, 'Sanz Ferrer, Pilar'),
    (309, 'Navarro Gil, Javier');

-- ---------------------------------------------------------------------
-- Editoriales
-- ---------------------------------------------------------------------
INSERT INTO Editoriales (IdEditorial, Editorial) VALUES
    (14,  'Anaya'),
    (102, 'Ed. Anaya'),
    (57,  'Editorial Anaya, S.A.'),
    (133, 'ANAYA'),
    (8,   'Anaya '),
    (41,  'Santillana'),
    (119, 'Santillana, S.A.'),
    (76,  'Ed. Santillana'),
    (23,  'SM'),
    (91,  'S.M.'),
    (140, 'Ediciones SM'),
    (65,  'Ed. S. M.'),
    (35,  'Alfaguara'),
    (127, 'Ed. Alfaguara'),
    (5,   'Cátedra'),
    (88,  'Catedra'),
    (113, 'Ediciones Cátedra'),
    (49,  'Espasa-Calpe'),
    (136, 'Espasa Calpe'),
    (19,  'Espasa-Calpe, S.A.'),
    (71,  'Edebé'),
    (30,  'Edebe'),
    (96,  'Plaza & Janés'),
    (44,  'Plaza y Janés'),
    (124, 'Plaza & Janes'),
    (60,  'Bruño'),
    (107, 'Editorial Bruño'),
    (12,  'Castalia'),
    (83,  'Ed. Castalia'),
    (27,  'Alianza Editorial'),
    (99,  'Alianza'),
    (138, 'Alianza Ed.'),
    (117, 'Círculo de Lectores'),
    (125, 'Circulo de Lectores'),
    -- "sine nomine", typed two ways
    (22,  'S.n.'),
    (137, '[s.n.]'),
    (50,  NULL);

INSERT INTO Editoriales (IdEditorial, Editorial) VALUES
    (2,   'Gredos'),
    (3,   'Planeta'),
    (7,   'Paidós'),
    (16,  'Oxford University Press'),
    (25,  'Morata'),
    (33,  'Cambridge University Press'),
    (36,  'Graó'),
    (38,  'Kalandraka'),
    (46,  'Ekaré'),
    (47,  'Narcea'),
    (52,  'Destino'),
    (55,  'Vicens Vives'),
    (58,  'Galaxia'),
    (61,  'Ministerio de Educación y Ciencia'),
    (63,  'Everest'),
    (66,  'Xerais'),
    (68,  'Seix Barral'),
    (69,  'Editio Supraphon Praha'),
    (74,  'Salvat'),
    (77,  'La Galera'),
    (78,  'Československý spisovatel'),
    (80,  'Tusquets'),
    (85,  'Debolsillo'),
    (86,  'Edelvives'),
    (93,  'Ediciones B'),
    (94,  'Anagrama'),
    (97,  'Państwowe Wydawnictwo Naukowe'),
    (101, 'Grijalbo'),
    (104, 'Austral'),
    (105, 'Debate'),
    (110, 'Lumen'),
    (111, 'Labor'),
    (116, 'Siruela'),
    (118, 'Juventud'),
    (121, 'Crítica'),
    (122, 'Sudamericana'),
    (129, 'Noguer'),
    (130, 'Akal'),
    (134, 'Susaeta'),
    (139, 'Teide'),
    (141, 'Revista de Occidente'),
    (142, 'Bärenreiter'),
    (143, 'Hiperión'),
    (144, 'Edhasa'),
    (145, 'Algaida'),
    (147, 'Salamandra'),
    (148, 'Minotauro'),
    (149, 'El Acantilado'),
    (150, 'Ariel'),
    (151, 'Siglo XXI');

-- ---------------------------------------------------------------------
-- Descriptores
-- ---------------------------------------------------------------------
INSERT INTO Descriptores (IdDescriptor, cDescriptor) VALUES
    (7,   'Novela'),
    (143, 'NOVELA'),
    (58,  'Novela.'),
    (211, 'novela '),
    (19,  'Poesía'),
    (166, 'Poesia'),
    (95,  'POESÍA'),
    (33,  'Teatro'),
    (188, 'Teatro '),
    (4,   'Literatura infantil'),
    (122, 'Literatura Infantil'),
    (201, 'Lit. infantil'),
    (67,  'Literatura juvenil'),
    (154, 'Lit. juvenil'),
    (89,  'Historia de España'),
    (12,  'España - Historia'),
    (178, 'España -- Historia'),
    (230, 'España-Historia'),
    (45,  'Guerra Civil española (1936-1939)'),
    (131, 'Guerra Civil Española, 1936-1939'),
    (207, 'Guerra civil española'),
    (26,  'Matemáticas'),
    (160, 'Matematicas'),
    (99,  'MATEMÁTICAS'),
    (51,  'Ciencias naturales'),
    (183, 'Ciencias Naturales'),
    (112, 'CC. Naturales'),
    (72,  'Educación ambiental'),
    (219, 'Educacion ambiental'),
    (38,  'Cuentos'),
    (146, 'Cuento'),
    (84,  'Lógica'),
    (227, 'Logica'),
    (61,  'Música'),
    (197, 'Musica'),
    (105, 'Realismo mágico'),
    (171, 'Realismo magico'),
    (265, 'Dvořák, Antonín, 1841-1904'),
    (268, 'Dvorak, Antonin, 1841-1904');

INSERT INTO Descriptores (IdDescriptor, cDescriptor) VALUES
    (2,   'Ciencia ficción'),
    (15,  'Aventuras'),
    (22,  'Misterio'),
    (29,  'Humor'),
    (36,  'Fantasía'),
    (42,  'Amistad'),
    (49,  'Familia'),
    (55,  'Racismo'),
    (63,  'Inmigración'),
    (70,  'Medio ambiente'),
    (77,  'Filosofía'),
    (81,  'Ética'),
    (92,  'Psicología infantil'),
    (101, 'Pedagogía'),
    (108, 'Didáctica'),
    (115, 'Lengua española - Gramática'),
    (119, 'Diccionarios'),
    (126, 'Ortografía'),
    (134, 'Arte'),
    (139, 'Física'),
    (150, 'Química'),
    (157, 'Astronomía'),
    (162, 'Biología'),
    (169, 'Geografía'),
    (175, 'Mitología griega'),
    (180, 'Edad Media'),
    (186, 'Siglo de Oro'),
    (192, 'Generación del 27'),
    (195, 'Generación del 98'),
    (203, 'Romanticismo'),
    (209, 'Literatura hispanoamericana'),
    (215, 'Literatura checa'),
    (222, 'Literatura polaca'),
    (225, 'Literatura rusa'),
    (233, 'Cómic'),
    (236, 'Libros de texto'),
    (240, 'Biografías'),
    (243, 'Partituras'),
    (246, 'Informática'),
    (250, 'Salud'),
    (253, 'Idiomas - Inglés'),
    (256, 'Tecnología'),
    (259, 'Fomento de la lectura'),
    (262, 'Coeducación'),
    (271, 'Praga (República Checa)'),
    (272, 'Ensayo'),
    (274, 'Idiomas - Francés'),
    (276, 'Latín'),
    (278, 'Economía'),
    (281, 'Historia local');

-- ---------------------------------------------------------------------
-- Aplicaciones (pedagogical use)
-- ---------------------------------------------------------------------
INSERT INTO Aplicaciones (IdAplicacion, Aplicacion) VALUES
    (8,  'Educación Infantil'),
    (31, 'Educacion Infantil'),
    (47, 'Ed. Infantil'),
    (3,  'Educación Primaria'),
    (22, 'Educación primaria'),
    (40, 'E. Primaria'),
    (15, 'ESO'),
    (36, 'E.S.O.'),
    (11, 'Educación Secundaria Obligatoria'),
    (27, 'Bachillerato'),
    (44, 'Bachiller'),
    (19, 'Formación Profesional'),
    (6,  'F.P.'),
    (33, 'Animación a la lectura'),
    (13, 'Animacion a la lectura'),
    (49, 'Animación a la lectura.'),
    (25, 'Tutoría'),
    (38, 'Tutoria'),
    (1,  'Educación de adultos'),
    (4,  'Pedagogía terapéutica'),
    (9,  'Atención a la diversidad'),
    (17, 'Lectura en voz alta'),
    (20, 'Plan lector'),
    (29, 'Educación para la salud'),
    (34, 'Educación vial'),
    (42, 'Coeducación'),
    (45, 'Biblioteca de aula'),
    (50, 'Formación del profesorado'),
    (52, 'Consulta'),
    (55, 'Lectura recomendada'),
    (57, 'Trabajo por proyectos'),
    (60, 'Educación en valores'),
    (62, 'Español para extranjeros'),
    (64, 'Refuerzo educativo'),
    (66, 'Educación musical'),
    (68, 'Educación ambiental');

-- ---------------------------------------------------------------------
-- Ubicaciones (shelf locations)
-- ---------------------------------------------------------------------
INSERT INTO Ubicaciones (IdUbicacion, Ubicacion) VALUES
    (6,  'Sala de lectura'),
    (23, 'Sala de Lectura'),
    (41, 'Sala lectura'),
    (51, ' Sala de lectura'),
    (12, 'Depósito'),
    (35, 'Deposito'),
    (2,  'DEPÓSITO'),
    (18, 'Biblioteca de aula 1º A'),
    (29, 'Biblioteca de aula 1ºA'),
    (44, 'Bibl. aula 1º A'),
    (9,  'Sala de profesores'),
    (38, 'Sala Profesores'),
    (15, 'Departamento de Lengua'),
    (27, 'Dpto. Lengua'),
    (47, 'Dpto. de Lengua'),
    (20, 'Departamento de Matemáticas'),
    (4,  'Dpto. Matemáticas'),
    (31, 'Estantería 3'),
    (14, 'Estanteria 3'),
    (50, 'Est. 3'),
    -- left blank by the old program
    (46, ''),
    (1,  'Hemeroteca'),
    (3,  'Mediateca'),
    (5,  'Rincón de lectura (Infantil)'),
    (7,  'Biblioteca de aula 2º A'),
    (8,  'Biblioteca de aula 2º B'),
    (10, 'Departamento de Ciencias'),
    (11, 'Departamento de Inglés'),
    (13, 'Departamento de Música'),
    (16, 'Departamento de Orientación'),
    (17, 'Secretaría'),
    (19, 'Dirección'),
    (21, 'Estantería 1'),
    (22, 'Estantería 2'),
    (24, 'Estantería 4'),
    (25, 'Sección juvenil'),
    (26, 'Sección infantil'),
    (28, 'Obras de referencia'),
    (30, 'Audiovisuales'),
    (32, 'Expositor de novedades'),
    (33, 'Fondo local'),
    (34, 'Armario de partituras'),
    (36, 'Aula de informática'),
    (37, 'Laboratorio'),
    (39, 'Archivo histórico'),
    (40, 'En reparación'),
    (42, 'Préstamo');

-- ---------------------------------------------------------------------
-- Procedencias (how a copy arrived)
-- ---------------------------------------------------------------------
INSERT INTO Procedencias (IdProcedencia, Procedencia) VALUES
    (4,  'Donación'),
    (17, 'Donacion'),
    (9,  'DONACIÓN'),
    (25, 'Donación '),
    (2,  'Compra'),
    (21, 'compra'),
    (13, 'Compra.'),
    (7,  'Dotación de la Consejería de Educación'),
    (19, 'Dotación Consejería'),
    (28, 'Dotacion Consejeria'),
    (11, 'AMPA'),
    (23, 'A.M.P.A.'),
    (15, 'Plan de Fomento de la Lectura'),
    (30, 'Plan Fomento Lectura'),
    (29, NULL),
    (1,  'Dotación del Ministerio'),
    (3,  'Intercambio'),
    (5,  'Depósito de la biblioteca municipal'),
    (6,  'Legado de D. Anselmo Ruiz'),
    (8,  'Premio del concurso literario'),
    (10, 'Ejemplar de muestra de la editorial'),
    (12, 'Fondo antiguo'),
    (14, 'Programa de gratuidad de libros de texto'),
    (16, 'Ayuntamiento'),
    (18, 'Préstamo interbibliotecario'),
    (20, 'Donación de antiguos alumnos'),
    (26, 'Desconocida'),
    (27, 'Fundación Municipal de Cultura');

-- ---------------------------------------------------------------------
-- Works: one row per record, with the pools that decide its links.
-- clase is the CDU number, or a letter for fiction (N novela, P poesía,
-- T teatro, I infantil, J juvenil, C cómic, E ensayo); tema is an
-- optional extra descriptor.
-- ---------------------------------------------------------------------
CREATE TEMP TABLE obra (
    id INTEGER PRIMARY KEY, titulo TEXT, anio INTEGER, autor INTEGER,
    editorial INTEGER, paginas INTEGER, clase TEXT, tema INTEGER,
    dpool TEXT, apool TEXT, upool TEXT, ppool TEXT
);

INSERT INTO obra (id, titulo, anio, autor, editorial, paginas, clase, tema) VALUES
    (1,   'Cien años de soledad', 1982, 17, 5, 496, 'N', 105),
    (2,   'El coronel no tiene quien le escriba', 1994, 203, 85, 104, 'N', 209),
    (3,   'Crónica de una muerte anunciada', 1987, 88, 96, 144, 'N', NULL),
    (4,   'El amor en los tiempos del cólera', 1985, 341, 44, 464, 'N', 209),
    (5,   'Relato de un náufrago', 1995, 129, 85, 128, 'N', 15),
    (6,   'Doce cuentos peregrinos', 1992, 56, 124, 232, 'N', 38),
    (7,   'Del amor y otros demonios', 1994, 17, 96, 208, 'N', 171),
    (8,   'Cien años de soledad', 2007, 203, 35, 752, 'N', 105),
    (9,   'Don Quijote de la Mancha', 2004, 3, 127, 1250, 'N', 186),
    (10,  'El ingenioso hidalgo don Quijote de la Mancha', 1998, 212, 88, 1232, 'N', 186),
    (11,  'Novelas ejemplares', 1989, 97, 113, 480, 'N', 186),
    (12,  'El Quijote contado a los niños', 2005, 305, 107, 96, 'I', 186),
    (13,  'Entremeses', 1996, 212, 12, 256, 'T', 186),
    (14,  'Fortunata y Jacinta', 1992, 45, 5, 800, 'N', NULL),
    (15,  'Marianela', 1997, 260, 104, 240, 'N', NULL),
    (16,  'Trafalgar', 1993, 118, 27, 232, 'N', 89),
    (17,  'Misericordia', 1991, 333, 83, 352, 'N', NULL),
    (18,  'Doña Perfecta', 1995, 45, 99, 272, 'N', NULL),
    (19,  'Bodas de sangre', 1984, 9, 5, 176, 'T', NULL),
    (20,  'La casa de Bernarda Alba', 1990, 174, 88, 200, 'T', NULL),
    (21,  'Romancero gitano', 1988, 287, 49, 160, 'P', 192),
    (22,  'Poeta en Nueva York', 1998, 61, 19, 240, 'P', 192),
    (23,  'Yerma', 1995, 9, 104, 128, 'T', 192),
    (24,  'Campos de Castilla', 1989, 22, 5, 296, 'P', 195),
    (25,  'Soledades. Galerías. Otros poemas', 1993, 190, 136, 224, 'P', 195),
    (26,  'Poesías completas', 1997, 310, 104, 460, 'P', NULL),
    (27,  'El camino', 1990, 31, 52, 248, 'N', NULL),
    (28,  'Los santos inocentes', 1981, 245, 68, 176, 'N', NULL),
    (29,  'Cinco horas con Mario', 1995, 152, 52, 272, 'N', NULL),
    (30,  'El hereje', 1998, 31, 52, 498, 'N', 89),
    (31,  'Mi idolatrado hijo Sisí', 1993, 245, 52, 248, 'N', 49),
    (32,  'Primera memoria', 1996, 74, 52, 248, 'N', 45),
    (33,  'Olvidado rey Gudú', 1996, 266, 49, 864, 'N', 36),
    (34,  'El polizón del Ulises', 1987, 199, 110, 128, 'J', 15),
    (35,  'Los niños tontos', 2000, 74, 52, 96, 'N', 38),
    (36,  'Doña Pito Piturra', 1990, 12, 63, 48, 'I', 19),
    (37,  'El dragón tragón', 1992, 228, 63, 32, 'I', 36),
    (38,  'Poemas de las cosas', 1999, 317, 86, 64, 'I', 95),
    (39,  'Los pazos de Ulloa', 1986, 83, 5, 380, 'N', NULL),
    (40,  'La Tribuna', 1995, 271, 83, 304, 'N', NULL),
    (41,  'La guerra de las salamandras', 1991, 140, 27, 296, 'N', 2),
    (42,  'R.U.R. (Robots Universales Rossum)', 2003, 36, 113, 160, 'T', 2),
    (43,  'Válka s mloky', 1965, 295, 78, 280, 'N', 215),
    (44,  'Estudios de lógica y filosofía', 1975, 167, 141, 348, '1', 84),
    (45,  'Elementy logiki matematycznej', 1958, 52, 97, 110, '1', 227),
    (46,  'Sinfonía n.º 9 «Del Nuevo Mundo»', 1989, 208, 69, 120, '78', 265),
    (47,  'Danzas eslavas: para piano a cuatro manos', 1995, 99, 142, 88, '78', 268),
    (48,  'Crimen y castigo', 1999, 65, 27, 656, 'N', 225),
    (49,  'Los hermanos Karamázov', 1996, 233, 5, 1040, 'N', 225),
    (50,  'El jugador', 2001, 181, 99, 216, 'N', 225),
    (51,  'La dama del perrito y otros cuentos', 1997, 110, 27, 232, 'N', 38),
    (52,  'El jardín de los cerezos', 1992, 299, 138, 112, 'T', 225),
    (53,  'Las aventuras del buen soldado Švejk', 1980, 158, 110, 720, 'N', 29),
    (54,  'Paisaje con grano de arena', 1997, 277, 110, 200, 'P', 222),
    (55,  'Hay quien ama la poesía', 1997, 43, 143, 112, 'P', 222),
    (56,  'San Manuel Bueno, mártir', 1990, 5, 49, 160, 'N', 77),
    (57,  'Niebla', 1995, 254, 5, 320, 'N', 195),
    (58,  'Del sentimiento trágico de la vida', 1993, 137, 136, 300, '1', 77),
    (59,  'Rimas y leyendas', 1988, 28, 104, 320, 'P', 203),
    (60,  'Rimas', 1995, 219, 5, 224, 'P', 203),
    (61,  'Leyendas', 2002, 106, 55, 248, 'J', 203),
    (62,  'La historia interminable', 1982, 147, 35, 424, 'J', 36),
    (63,  'Momo', 1985, 147, 35, 272, 'J', 36),
    (64,  'Memorias de Idhún: La Resistencia', 2004, 71, 23, 592, 'J', 36),
    (65,  'Finis Mundi', 1999, 240, 91, 240, 'J', 180),
    (66,  'Donde los árboles cantan', 2011, 71, 140, 472, 'J', 36),
    (67,  'Konrad o el niño que salió de una lata de conservas', 1990, 163, 65, 176, 'J', 29),
    (68,  'Querida abuela... Tu Susi', 1992, 302, 91, 96, 'I', 49),
    (69,  'Informe sobre las bibliotecas escolares en España', 2005, 19, 61, 200, '37', 259),
    (70,  'La biblioteca escolar: usos y recursos', 1997, 226, 61, 160, '37', 101),
    (71,  'Diseño curricular base: Educación Secundaria Obligatoria', 1989, 134, 61, 420, '37', 108),
    (72,  'Guía de recursos para la educación ambiental', 1993, 321, 61, 96, '37', 72),
    (73,  'Orientaciones para la organización y el funcionamiento de la biblioteca escolar', 1995, 250, 61, 180, '37', 259),
    (74,  'Bibliografía de literatura infantil y juvenil recomendada', 2002, 250, 61, 140, '03', 4),
    (75,  'La casa de los espíritus', 1985, 14, 96, 384, 'N', 209),
    (76,  'La ciudad y los perros', 1997, 48, 68, 424, 'N', 209),
    (77,  'Rayuela', 1984, 93, 5, 752, 'N', 209),
    (78,  'Bestiario', 1995, 93, 99, 160, 'N', 38),
    (79,  'Ficciones', 1997, 7, 138, 208, 'N', 38),
    (80,  'El Aleph', 1998, 7, 27, 224, 'N', 38),
    (81,  'Veinte poemas de amor y una canción desesperada', 1990, 25, 68, 112, 'P', 209),
    (82,  'Pedro Páramo', 1993, 131, 5, 200, 'N', 105),
    (83,  'Réquiem por un campesino español', 1996, 176, 52, 112, 'N', 45),
    (84,  'La familia de Pascual Duarte', 1995, 58, 52, 176, 'N', NULL),
    (85,  'La colmena', 1989, 58, 5, 432, 'N', NULL),
    (86,  'Nada', 1995, 209, 52, 304, 'N', NULL),
    (87,  'Entre visillos', 1990, 86, 52, 264, 'N', NULL),
    (88,  'Caperucita en Manhattan', 1990, 86, 116, 176, 'J', 42),
    (89,  'La verdad sobre el caso Savolta', 1992, 236, 68, 440, 'N', 22),
    (90,  'Sin noticias de Gurb', 1991, 236, 68, 136, 'N', 29),
    (91,  'El jinete polaco', 1991, 115, 3, 600, 'N', NULL),
    (92,  'Corazón tan blanco', 1992, 292, 94, 376, 'N', NULL),
    (93,  'El capitán Alatriste', 1996, 39, 35, 248, 'J', 186),
    (94,  'La sombra del viento', 2001, 262, 3, 576, 'N', 22),
    (95,  'Marina', 1999, 262, 71, 288, 'J', 22),
    (96,  'El príncipe de la niebla', 1993, 262, 30, 208, 'J', 22),
    (97,  'Señas de identidad', 1999, 144, 27, 448, 'N', NULL),
    (98,  'Marinero en tierra', 1995, 77, 12, 200, 'P', 192),
    (99,  'El rayo que no cesa', 1993, 185, 49, 180, 'P', 45),
    (100, 'Platero y yo', 1990, 11, 5, 296, 'P', NULL),
    (101, 'Platero y yo', 1996, 11, 8, 96, 'I', NULL),
    (102, 'La destrucción o el amor', 1995, 223, 83, 216, 'P', 192),
    (103, 'La voz a ti debida', 1992, 102, 12, 160, 'P', 192),
    (104, 'La realidad y el deseo', 1991, 279, 99, 400, 'P', 192),
    (105, 'Luces de bohemia', 1990, 33, 49, 192, 'T', 195),
    (106, 'Tirano Banderas', 1994, 33, 19, 240, 'N', 209),
    (107, 'Historia de una escalera', 1993, 156, 104, 160, 'T', NULL),
    (108, 'La dama del alba', 1991, 248, 55, 128, 'T', NULL),
    (109, 'Tres sombreros de copa', 1992, 67, 5, 176, 'T', 29),
    (110, 'La vida es sueño', 1994, 195, 5, 232, 'T', 186),
    (111, 'Fuenteovejuna', 1990, 113, 12, 200, 'T', 186),
    (112, 'El caballero de Olmedo', 1997, 113, 55, 176, 'T', 186),
    (113, 'Historia de la vida del Buscón', 1993, 286, 5, 296, 'N', 186),
    (114, 'Antología poética', 1999, 41, 83, 280, 'P', 186),
    (115, 'La Celestina', 1991, 170, 5, 360, 'T', 180),
    (116, 'El estudiante de Salamanca', 1995, 257, 136, 152, 'P', 203),
    (117, 'Don Juan Tenorio', 1993, 90, 5, 280, 'T', 203),
    (118, 'Artículos de costumbres', 1997, 213, 104, 256, 'E', NULL),
    (119, 'La Regenta', 1990, 126, 5, 880, 'N', NULL),
    (120, 'El árbol de la ciencia', 1991, 54, 99, 304, 'N', 195),
    (121, 'Zalacaín el aventurero', 1993, 54, 55, 240, 'J', 15),
    (122, 'La ruta de Don Quijote', 1995, 239, 5, 160, 'E', 195),
    (123, 'Cañas y barro', 1994, 81, 3, 240, 'N', NULL),
    (124, 'La plaza del Diamante', 1990, 168, 144, 256, 'N', 45),
    (125, 'Obabakoak', 1989, 297, 93, 400, 'N', 38),
    (126, 'El lápiz del carpintero', 1998, 46, 35, 192, 'N', 207),
    (127, 'Cantares gallegos', 1993, 204, 58, 264, 'P', 203),
    (128, 'Campos de fresas', 1997, 73, 23, 176, 'J', 250),
    (129, 'Las chicas de alambre', 1999, 73, 91, 272, 'J', NULL),
    (130, 'Manolito Gafotas', 1994, 30, 35, 160, 'I', 29),
    (131, '¡Cómo molo! (Otra de Manolito Gafotas)', 1995, 30, 127, 176, 'I', 29),
    (132, 'Cartas de inverno', 1995, 267, 66, 176, 'J', 22),
    (133, 'Aire negro', 2000, 267, 86, 240, 'J', 22),
    (134, 'Barro de Medellín', 2008, 187, 86, 128, 'J', 42),
    (135, 'Alejandro no se ríe', 1992, 187, 65, 128, 'J', 49),
    (136, 'Han cremat el Mississipí', 1987, 315, 77, 152, 'J', NULL),
    (137, 'El zoo d''en Pitus', 1996, 312, 77, 160, 'I', 42),
    (138, 'Cuentos al amor de la lumbre', 1999, 318, 14, 432, 'I', 38),
    (139, 'Cuentos por teléfono', 1993, 197, 118, 176, 'I', 146),
    (140, 'Gramática de la fantasía', 1991, 197, 111, 180, '37', 108),
    (141, 'Charlie y la fábrica de chocolate', 1990, 62, 35, 168, 'I', 29),
    (142, 'Matilda', 1989, 62, 127, 232, 'I', 42),
    (143, 'Las brujas', 1992, 62, 35, 216, 'I', 36),
    (144, 'La isla del tesoro', 1995, 251, 102, 288, 'J', 15),
    (145, 'El extraño caso del doctor Jekyll y míster Hyde', 1998, 251, 55, 160, 'J', 22),
    (146, 'La vuelta al mundo en ochenta días', 1992, 18, 60, 272, 'J', 15),
    (147, 'Veinte mil leguas de viaje submarino', 1997, 241, 14, 480, 'J', 15),
    (148, 'Viaje al centro de la Tierra', 2001, 108, 57, 320, 'J', 2),
    (149, 'Las aventuras de Tom Sawyer', 1993, 159, 107, 288, 'J', 15),
    (150, 'Oliver Twist', 1995, 275, 63, 512, 'J', NULL),
    (151, 'Canción de Navidad', 1999, 275, 55, 128, 'J', 49),
    (152, 'Alicia en el país de las maravillas', 1994, 84, 27, 208, 'I', 36),
    (153, 'El principito', 1987, 37, 147, 96, 'I', 42),
    (154, 'El principito', 2008, 283, 147, 112, 'I', 42),
    (155, 'El hobbit', 1990, 123, 148, 288, 'J', 36),
    (156, 'El Señor de los Anillos: La Comunidad del Anillo', 1993, 230, 148, 576, 'J', 36),
    (157, 'Harry Potter y la piedra filosofal', 1999, 69, 147, 256, 'J', 36),
    (158, 'La metamorfosis', 1996, 192, 99, 112, 'N', NULL),
    (159, 'El proceso', 1995, 192, 138, 296, 'N', NULL),
    (160, '1984', 1998, 2, 52, 352, 'N', 2),
    (161, 'Rebelión en la granja', 1995, 2, 52, 176, 'N', NULL),
    (162, 'Un mundo feliz', 1994, 264, 96, 272, 'N', 2),
    (163, 'Fahrenheit 451', 1993, 117, 124, 176, 'N', 2),
    (164, 'Crónicas marcianas', 1995, 117, 148, 264, 'N', 2),
    (165, 'Romeo y Julieta', 1992, 49, 5, 336, 'T', NULL),
    (166, 'Hamlet', 1994, 49, 104, 248, 'T', NULL),
    (167, 'Odisea', 1993, 160, 2, 480, 'P', 175),
    (168, 'Ilíada', 1991, 160, 2, 640, 'P', 175),
    (169, 'Antígona', 1997, 274, 138, 160, 'T', 175),
    (170, 'El retrato de Dorian Gray', 1996, 91, 5, 320, 'N', NULL),
    (171, 'El fantasma de Canterville', 1993, 91, 133, 96, 'J', 29),
    (172, 'Narraciones extraordinarias', 1987, 237, 99, 320, 'N', 22),
    (173, 'Orgullo y prejuicio', 1996, 103, 5, 464, 'N', NULL),
    (174, 'Cumbres borrascosas', 1994, 15, 88, 448, 'N', NULL),
    (175, 'Cumbres borrascosas', 2003, 282, 85, 432, 'N', NULL),
    (176, 'Guerra y paz', 1991, 179, 3, 1600, 'N', 225),
    (177, 'La insoportable levedad del ser', 1993, 59, 80, 320, 'N', 271),
    (178, 'Trenes rigurosamente vigilados', 1991, 246, 52, 112, 'N', 215),
    (179, 'Sin destino', 2001, 127, 149, 272, 'N', NULL),
    (180, 'El último encuentro', 1999, 291, 147, 192, 'N', NULL),
    (181, 'Solaris', 1988, 35, 148, 240, 'N', 2),
    (182, 'Tango', 1986, 216, 113, 160, 'T', 222),
    (183, 'Me llamo Rojo', 2003, 172, 35, 560, 'N', NULL),
    (184, 'Zorba el griego', 1992, 121, 93, 384, 'N', NULL),
    (185, 'Seis estudios de psicología', 1991, 139, 150, 232, '37', 92),
    (186, 'Pedagogía del oprimido', 1993, 258, 151, 248, '37', 101),
    (187, 'El método de la pedagogía científica', 1990, 44, 25, 360, '37', 101),
    (188, 'La ciudad de los niños', 1997, 79, 36, 200, '37', 108),
    (189, 'Ética para Amador', 1991, 124, 150, 192, '1', 81),
    (190, 'El mundo de Sofía', 1994, 269, 116, 640, '1', 77),
    (191, 'Historia del tiempo', 1988, 51, 121, 248, '5', 157),
    (192, 'Cosmos', 1982, 186, 3, 366, '5', 157),
    (193, 'La historia del arte', 1997, 95, 105, 688, '7', NULL),
    (194, 'Aproximación a la historia de España', 1990, 231, 55, 240, '94', NULL),
    (195, 'La España del siglo XX', 1991, 142, 130, 920, '94', NULL),
    (196, 'La Guerra Civil española', 2006, 263, 105, 416, '94', 45),
    (197, 'La Guerra Civil española', 1995, 29, 101, 1200, '94', 131),
    (198, 'Flor nueva de romances viejos', 1990, 112, 136, 280, 'P', 180),
    (199, 'El dardo en la palabra', 1997, 296, 117, 720, '81', 115),
    (200, 'Diccionario de la lengua española', 2001, 8, 49, 2368, '03', 119),
    (201, 'Ortografía de la lengua española', 1999, 214, 19, 162, '81', 126),
    (202, 'Diccionario panhispánico de dudas', 2005, 101, 41, 880, '03', 119),
    (203, 'Diccionario de uso del español', 1998, 175, 2, 1600, '03', 119),
    (204, 'El sí de las niñas', 1995, 289, 133, 176, 'T', NULL),
    (205, 'Desolación', 1990, 66, 49, 176, 'P', 209),
    (206, 'Libertad bajo palabra', 1995, 220, 5, 320, 'P', 209),
    (207, 'La tregua', 1993, 135, 99, 200, 'N', 209),
    (208, 'Mafalda 1', 1991, 57, 110, 64, 'C', 29),
    (209, 'Toda Mafalda', 1993, 57, 110, 672, 'C', 29),
    (210, 'Astérix el galo', 1995, 183, 74, 48, 'C', 29),
    (211, 'Astérix y Cleopatra', 1996, 249, 74, 48, 'C', 29),
    (212, 'Las aventuras de Tintín: El loto azul', 1988, 119, 118, 64, 'C', 15),
    (213, 'Mortadelo y Filemón: El sulfato atómico', 1991, 26, 93, 48, 'C', 29),
    (214, '13, Rue del Percebe', 1999, 311, 93, 96, 'C', 29),
    (215, 'Lazarillo de Tormes', 1994, 10, 5, 200, 'N', 186),
    (216, 'Cantar de mio Cid', 1993, 227, 104, 320, 'P', 180),
    (217, 'Poema de mio Cid', 1997, NULL, 12, 368, 'P', 180),
    (218, 'Las mil y una noches', 1990, 200, 44, 600, 'N', 38),
    (219, 'Cuentos populares españoles', 1985, 200, 50, 160, 'I', 38),
    (220, 'Antología poética', 1990, 303, 136, 200, 'P', 209),
    (221, 'El hombrecito vestido de gris', 1994, 148, 35, 128, 'I', NULL),
    (222, 'Algunos niños, tres perros y más cosas', 1983, 96, 127, 112, 'I', 49),
    (223, 'Tres cuentos de hadas', 2003, 221, 116, 128, 'I', 36),
    (224, 'Cuentos de la media lunita: El medio pollito', 1996, 319, 145, 24, 'I', 38),
    (225, 'Educación ambiental: propuestas para el aula', 1996, 320, 36, 192, '37', 219),
    (226, 'Nueva enciclopedia escolar', 1994, 1, 74, 1200, '03', NULL),
    (227, 'Atlas geográfico de España', 1998, 111, 57, 96, '03', 169),
    (228, 'Atlas del cuerpo humano', 2002, 222, 134, 64, '5', 162),
    (229, 'Apuntes para la historia de la villa', 1968, 323, 22, 142, '94', 281),
    (230, 'Fiestas y costumbres de la comarca', 1974, 323, 137, 98, '94', 281),
    (231, 'Antología de la poesía española del siglo XX', 1991, 200, 125, 320, 'P', 192),
    (232, 'Los mejores cuentos populares', 1997, 10, NULL, 180, 'I', 38);

-- Pools of weighted choices: the n-th row that draws from a pool takes
-- slot (n * 37 + salt) mod total, so every member of a pool is used once
-- the pool has been drawn from at least "total" times.
CREATE TEMP TABLE reparto (orden INTEGER PRIMARY KEY, bolsa TEXT, id INTEGER, peso INTEGER);
CREATE TEMP VIEW tramo AS
    SELECT bolsa, id,
           sum(peso) OVER w - peso       AS desde,
           sum(peso) OVER w              AS hasta,
           sum(peso) OVER (PARTITION BY bolsa) AS total
    FROM reparto
    WINDOW w AS (PARTITION BY bolsa ORDER BY orden);

INSERT INTO reparto (bolsa, id, peso) VALUES
    -- genre descriptor by class
    ('d:N', 7, 6), ('d:N', 143, 1), ('d:N', 58, 1), ('d:N', 211, 1),
    ('d:P', 19, 4), ('d:P', 166, 1), ('d:P', 95, 1),
    ('d:T', 33, 4), ('d:T', 188, 1),
    ('d:I', 4, 3), ('d:I', 122, 1), ('d:I', 201, 1),
    ('d:J', 67, 4), ('d:J', 154, 1),
    ('d:C', 233, 1),
    ('d:E', 272, 1),
    ('d:1', 77, 1),
    ('d:7', 134, 1),
    ('d:37', 101, 2), ('d:37', 108, 1),
    ('d:5', 51, 2), ('d:5', 183, 1), ('d:5', 112, 1), ('d:5', 162, 1),
    ('d:51', 26, 3), ('d:51', 160, 1), ('d:51', 99, 1),
    ('d:78', 61, 2), ('d:78', 197, 1), ('d:78', 243, 1),
    ('d:81', 115, 1),
    ('d:03', 119, 1),
    ('d:94', 89, 2), ('d:94', 12, 1), ('d:94', 178, 1), ('d:94', 230, 1),
    ('d:geo', 169, 1), ('d:geo', 89, 1),
    ('d:fq', 139, 1), ('d:fq', 150, 1),
    ('d:en', 253, 1),
    ('d:fr', 274, 1),
    ('d:la', 276, 1),
    ('d:tec', 256, 2), ('d:tec', 246, 1),
    ('d:eco', 278, 1),
    -- application by audience
    ('a:nino', 8, 2), ('a:nino', 31, 1), ('a:nino', 47, 1), ('a:nino', 3, 2),
    ('a:nino', 22, 1), ('a:nino', 40, 1), ('a:nino', 33, 1), ('a:nino', 13, 1),
    ('a:nino', 49, 1), ('a:nino', 17, 1), ('a:nino', 45, 1),
    ('a:joven', 15, 3), ('a:joven', 36, 1), ('a:joven', 11, 1), ('a:joven', 33, 2),
    ('a:joven', 13, 1), ('a:joven', 20, 1), ('a:joven', 55, 1), ('a:joven', 60, 1),
    ('a:adulto', 27, 3), ('a:adulto', 44, 1), ('a:adulto', 55, 1), ('a:adulto', 17, 1),
    ('a:adulto', 1, 1),
    ('a:prof', 50, 2), ('a:prof', 52, 1), ('a:prof', 9, 1), ('a:prof', 4, 1),
    ('a:prof', 64, 1), ('a:prof', 25, 1), ('a:prof', 38, 1), ('a:prof', 57, 1),
    ('a:prof', 29, 1), ('a:prof', 42, 1), ('a:prof', 62, 1),
    ('a:mus', 66, 1),
    ('a:pri', 3, 3), ('a:pri', 22, 1), ('a:pri', 40, 1),
    ('a:eso', 15, 3), ('a:eso', 36, 1), ('a:eso', 11, 1),
    ('a:bach', 27, 3), ('a:bach', 44, 1),
    ('a:fp', 19, 1), ('a:fp', 6, 1),
    -- shelf location
    ('u:adulto', 6, 4), ('u:adulto', 23, 1), ('u:adulto', 41, 1), ('u:adulto', 51, 1),
    ('u:adulto', 12, 2), ('u:adulto', 35, 1), ('u:adulto', 2, 1), ('u:adulto', 31, 2),
    ('u:adulto', 14, 1), ('u:adulto', 50, 1), ('u:adulto', 21, 1), ('u:adulto', 22, 1),
    ('u:adulto', 24, 1), ('u:adulto', 32, 1), ('u:adulto', 33, 1), ('u:adulto', 39, 1),
    ('u:adulto', 40, 1),
    ('u:joven', 25, 3), ('u:joven', 26, 3), ('u:joven', 5, 1), ('u:joven', 18, 2),
    ('u:joven', 29, 1), ('u:joven', 44, 1), ('u:joven', 7, 1), ('u:joven', 8, 1),
    ('u:joven', 42, 1), ('u:joven', 30, 1), ('u:joven', 46, 1),
    ('u:prof', 9, 2), ('u:prof', 38, 1), ('u:prof', 28, 3), ('u:prof', 16, 1),
    ('u:prof', 17, 1), ('u:prof', 19, 1), ('u:prof', 3, 1), ('u:prof', 1, 1),
    ('u:mus', 34, 1), ('u:mus', 13, 1),
    ('u:len', 15, 2), ('u:len', 27, 1), ('u:len', 47, 1),
    ('u:mat', 20, 2), ('u:mat', 4, 1),
    ('u:cie', 10, 2), ('u:cie', 37, 1),
    ('u:ing', 11, 1),
    ('u:tec', 36, 1),
    ('u:texto', 9, 1), ('u:texto', 12, 1),
    -- provenance
    ('p:general', 2, 5), ('p:general', 21, 1), ('p:general', 13, 1), ('p:general', 4, 4),
    ('p:general', 17, 1), ('p:general', 9, 1), ('p:general', 25, 1), ('p:general', 7, 2),
    ('p:general', 19, 1), ('p:general', 28, 1), ('p:general', 11, 1), ('p:general', 23, 1),
    ('p:general', 15, 2), ('p:general', 30, 1), ('p:general', 29, 1), ('p:general', 1, 1),
    ('p:general', 3, 1), ('p:general', 5, 1), ('p:general', 6, 1), ('p:general', 8, 1),
    ('p:general', 12, 1), ('p:general', 16, 1), ('p:general', 18, 1), ('p:general', 20, 1),
    ('p:general', 26, 1), ('p:general', 27, 1),
    ('p:texto', 14, 3), ('p:texto', 10, 2), ('p:texto', 7, 1), ('p:texto', 19, 1),
    ('p:texto', 2, 1),
    -- textbook authors and publishers
    ('au:texto', 1, 3), ('au:texto', 111, 2), ('au:texto', 222, 1), ('au:texto', 280, 1),
    ('au:texto', 288, 1), ('au:texto', 293, 1), ('au:texto', 298, 1), ('au:texto', 304, 1),
    ('au:texto', 309, 1),
    ('e:texto', 14, 3), ('e:texto', 102, 1), ('e:texto', 57, 1), ('e:texto', 133, 1),
    ('e:texto', 8, 1), ('e:texto', 41, 3), ('e:texto', 119, 1), ('e:texto', 76, 1),
    ('e:texto', 23, 3), ('e:texto', 91, 1), ('e:texto', 140, 1), ('e:texto', 65, 1),
    ('e:texto', 71, 2), ('e:texto', 30, 1), ('e:texto', 60, 2), ('e:texto', 107, 1),
    ('e:texto', 55, 2), ('e:texto', 139, 1), ('e:texto', 86, 1), ('e:texto', 16, 1),
    ('e:texto', 33, 1);

-- Pools for the literary and reference works, by class.
UPDATE obra SET
    dpool = CASE WHEN clase IN ('N','P','T','I','J','C','E','1','7','37','5','51','78','81','03','94')
                 THEN 'd:' || clase END,
    apool = CASE WHEN clase IN ('I') THEN 'a:nino'
                 WHEN clase IN ('J','C') THEN 'a:joven'
                 WHEN clase IN ('37','03','81') THEN 'a:prof'
                 WHEN clase = '78' THEN 'a:mus'
                 ELSE 'a:adulto' END,
    upool = CASE WHEN clase IN ('I','J','C') THEN 'u:joven'
                 WHEN clase IN ('37','03','81') THEN 'u:prof'
                 WHEN clase = '78' THEN 'u:mus'
                 ELSE 'u:adulto' END,
    ppool = 'p:general';

-- Textbooks: every subject for every year of its stage.
CREATE TEMP TABLE materia (nombre TEXT, cdu TEXT, etapa TEXT, dpool TEXT, upool TEXT);
INSERT INTO materia VALUES
    ('Matemáticas', '51', 'pri', 'd:51', 'u:mat'),
    ('Lengua', '81', 'pri', 'd:81', 'u:len'),
    ('Conocimiento del Medio', '5', 'pri', 'd:5', 'u:cie'),
    ('Inglés', '811.111', 'pri', 'd:en', 'u:ing'),
    ('Matemáticas', '51', 'eso', 'd:51', 'u:mat'),
    ('Lengua castellana y Literatura', '81', 'eso', 'd:81', 'u:len'),
    ('Geografía e Historia', '91', 'eso', 'd:geo', 'u:texto'),
    ('Biología y Geología', '57', 'eso', 'd:5', 'u:cie'),
    ('Física y Química', '53', 'eso', 'd:fq', 'u:cie'),
    ('Inglés', '811.111', 'eso', 'd:en', 'u:ing'),
    ('Francés', '811.133.1', 'eso', 'd:fr', 'u:texto'),
    ('Tecnología', '62', 'eso', 'd:tec', 'u:tec'),
    ('Música', '78', 'eso', 'd:78', 'u:mus'),
    ('Educación Plástica y Visual', '7', 'eso', 'd:7', 'u:texto'),
    ('Filosofía', '1', 'bach', 'd:1', 'u:texto'),
    ('Historia de España', '94', 'bach', 'd:94', 'u:texto'),
    ('Matemáticas', '51', 'bach', 'd:51', 'u:mat'),
    ('Lengua castellana y Literatura', '81', 'bach', 'd:81', 'u:len'),
    ('Física', '53', 'bach', 'd:fq', 'u:cie'),
    ('Química', '54', 'bach', 'd:fq', 'u:cie'),
    ('Biología', '57', 'bach', 'd:5', 'u:cie'),
    ('Latín', '811.124', 'bach', 'd:la', 'u:texto'),
    ('Formación y Orientación Laboral', '331', 'fp', 'd:eco', 'u:texto'),
    ('Empresa e Iniciativa Emprendedora', '658', 'fp', 'd:eco', 'u:texto');

CREATE TEMP TABLE curso (etapa TEXT, nombre TEXT, n INTEGER);
INSERT INTO curso VALUES
    ('pri', '1º Primaria', 1), ('pri', '2º Primaria', 2), ('pri', '3º Primaria', 3),
    ('pri', '4º Primaria', 4), ('pri', '5º Primaria', 5), ('pri', '6º Primaria', 6),
    ('eso', '1º ESO', 1), ('eso', '2º ESO', 2), ('eso', '3º ESO', 3), ('eso', '4º ESO', 4),
    ('bach', '1º Bachillerato', 1), ('bach', '2º Bachillerato', 2),
    ('fp', 'Grado Medio', 1), ('fp', 'Grado Superior', 2);

INSERT INTO obra (id, titulo, anio, paginas, clase, tema, dpool, apool, upool, ppool)
SELECT 300 + row_number() OVER (ORDER BY c.etapa = 'fp', c.etapa = 'bach', c.etapa = 'eso', c.n, m.rowid),
       m.nombre || ' ' || c.nombre,
       2008 + (m.rowid * 3 + c.n) % 12,
       160 + ((m.rowid * 53 + c.n * 31) % 19) * 16,
       m.cdu, 236, m.dpool, 'a:' || m.etapa, m.upool, 'p:texto'
FROM materia m JOIN curso c ON c.etapa = m.etapa;

-- Author and publisher of each textbook, drawn from their pools.
UPDATE obra SET
    autor = (SELECT t.id FROM tramo t WHERE t.bolsa = 'au:texto'
             AND ((obra.id - 301) * 37 + 5) % t.total >= t.desde
             AND ((obra.id - 301) * 37 + 5) % t.total <  t.hasta),
    editorial = (SELECT t.id FROM tramo t WHERE t.bolsa = 'e:texto'
             AND ((obra.id - 301) * 37) % t.total >= t.desde
             AND ((obra.id - 301) * 37) % t.total <  t.hasta)
WHERE id > 300;

-- ---------------------------------------------------------------------
-- Fondos
-- ---------------------------------------------------------------------
INSERT INTO Fondos (IdFondo, Titulo, Anio, Paginas, Edicion, CDU, IdAutor, IdEditorial)
SELECT id, titulo, anio, paginas,
       CASE WHEN id % 4 = 0 THEN (id % 5 + 2) || 'ª ed.' ELSE '1ª ed.' END,
       clase, autor, editorial
FROM obra ORDER BY id;

UPDATE Fondos SET Subtitulo = CASE IdFondo
        WHEN 8   THEN 'edición conmemorativa'
        WHEN 9   THEN 'edición del IV centenario'
        WHEN 46  THEN 'partitura de bolsillo'
        WHEN 54  THEN 'antología'
        WHEN 101 THEN 'selección para niños'
        WHEN 121 THEN 'historia de las buenas andanzas y fortunas'
        WHEN 155 THEN 'o historia de una ida y de una vuelta'
        WHEN 226 THEN 'tomo 3: ciencias de la naturaleza'
    END
WHERE IdFondo IN (8, 9, 46, 54, 101, 121, 155, 226);

UPDATE Fondos SET Notas = CASE IdFondo
        WHEN 43  THEN 'En checo. Donado por la sección de idiomas.'
        WHEN 45  THEN 'En polaco.'
        WHEN 47  THEN 'Incluye disco compacto.'
        WHEN 55  THEN 'Edición bilingüe polaco-español.'
        WHEN 136 THEN 'En catalán.'
        WHEN 132 THEN 'En gallego.'
        WHEN 229 THEN 'Ejemplar mecanografiado, encuadernado en la imprenta local.'
    END
WHERE IdFondo IN (43, 45, 47, 55, 136, 132, 229);

-- ISBN for everything published from 1972: ISBN-10 before 2007, ISBN-13
-- after, with correct check digits so validators accept them.
CREATE TEMP TABLE base_isbn AS
    SELECT IdFondo, Anio,
           '84' || printf('%04d', 1000 + coalesce(IdEditorial, 0) * 37 % 9000)
                || printf('%03d', IdFondo % 1000) AS s
    FROM Fondos WHERE Anio >= 1972;
UPDATE Fondos SET ISBN = (
    SELECT CASE WHEN b.Anio < 2007 THEN
               substr(b.s, 1, 2) || '-' || substr(b.s, 3, 4) || '-' || substr(b.s, 7, 3) || '-' ||
               (SELECT CASE (11 - sum((11 - p) * substr(b.s, p, 1)) % 11) % 11
                           WHEN 10 THEN 'X' ELSE (11 - sum((11 - p) * substr(b.s, p, 1)) % 11) % 11 END
                FROM (SELECT value AS p FROM json_each('[1,2,3,4,5,6,7,8,9]')))
           ELSE
               '978-' || substr(b.s, 1, 2) || '-' || substr(b.s, 3, 4) || '-' || substr(b.s, 7, 3) || '-' ||
               (SELECT (10 - sum(CASE WHEN p % 2 = 1 THEN 1 ELSE 3 END * substr('978' || b.s, p, 1)) % 10) % 10
                FROM (SELECT value AS p FROM json_each('[1,2,3,4,5,6,7,8,9,10,11,12]')))
           END
    FROM base_isbn b WHERE b.IdFondo = Fondos.IdFondo)
WHERE Anio >= 1972;

-- ---------------------------------------------------------------------
-- Fondos_Autores: the main author of each record, then co-authors,
-- illustrators, translators and migration leftovers.
-- ---------------------------------------------------------------------
INSERT INTO Fondos_Autores (IdFondo, IdAutor)
SELECT id, autor FROM obra WHERE autor IS NOT NULL ORDER BY id;

INSERT INTO Fondos_Autores (IdFondo, IdAutor) VALUES
    (1,   203),  -- same author as the main one, other spelling
    (9,   97),   -- same
    (41,  36),   -- same
    (24,  22),   -- the very same pair twice
    (12,  157), (36,  261), (130, 87), (131, 87), (138, 261), (139, 157),
    (172, 93), (166, 146), (150, 146),
    (210, 249), (211, 183),
    (70,  321), (71,  19),
    (25,  61);   -- Lorca in a Machado anthology, initial only

-- ---------------------------------------------------------------------
-- Fondos_Descriptores: a genre or subject heading from the class pool,
-- plus the explicit theme.
-- ---------------------------------------------------------------------
WITH sorteo AS (
    SELECT id, dpool, row_number() OVER (PARTITION BY dpool ORDER BY id) - 1 AS n
    FROM obra WHERE dpool IS NOT NULL
)
INSERT INTO Fondos_Descriptores (IdFondo, IdDescriptor)
SELECT s.id, t.id
FROM sorteo s JOIN tramo t ON t.bolsa = s.dpool
WHERE (s.n * 37) % t.total >= t.desde AND (s.n * 37) % t.total < t.hasta
ORDER BY s.id;

INSERT INTO Fondos_Descriptores (IdFondo, IdDescriptor)
SELECT id, tema FROM obra WHERE tema IS NOT NULL ORDER BY id;

-- ---------------------------------------------------------------------
-- Fondos_Aplicaciones: one use per record, a second for a third of them.
-- ---------------------------------------------------------------------
WITH sorteo AS (
    SELECT o.id, o.apool, k,
           row_number() OVER (PARTITION BY o.apool ORDER BY o.id, k) - 1 AS n
    FROM obra o JOIN (SELECT 1 AS k UNION ALL SELECT 2) ON k = 1 OR o.id % 3 = 0
)
INSERT INTO Fondos_Aplicaciones (IdFondo, IdAplicacion)
SELECT DISTINCT s.id, t.id
FROM sorteo s JOIN tramo t ON t.bolsa = s.apool
WHERE (s.n * 37 + 11) % t.total >= t.desde AND (s.n * 37 + 11) % t.total < t.hasta
ORDER BY s.id, s.k;

-- ---------------------------------------------------------------------
-- Ejemplares: one copy per record, a second for every third record.
-- Shelf mark: class, three letters of the heading, three of the title
-- without its leading article.
-- ---------------------------------------------------------------------
CREATE TEMP VIEW firma AS
    SELECT o.id,
           o.clase || ' ' ||
           replace(replace(replace(replace(replace(replace(replace(
               upper(substr(trim(coalesce(a.a, 'ANÓNIMO')), 1, 3)),
               'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ñ', 'Ñ'), 'č', 'Č')
           || ' ' ||
           lower(substr(CASE
               WHEN o.titulo LIKE 'El %'  OR o.titulo LIKE 'La %' THEN substr(o.titulo, 4)
               WHEN o.titulo LIKE 'Los %' OR o.titulo LIKE 'Las %' THEN substr(o.titulo, 5)
               WHEN o.titulo LIKE 'Un %'  THEN substr(o.titulo, 4)
               WHEN o.titulo LIKE 'Una %' THEN substr(o.titulo, 5)
               WHEN o.titulo LIKE '¡%'    THEN substr(o.titulo, 2)
               ELSE o.titulo END, 1, 3)) AS signatura
    FROM obra o LEFT JOIN Autores a ON a.IdAutor = o.autor;

WITH copia AS (
    SELECT o.id, o.anio, o.clase, o.upool, o.ppool, k,
           row_number() OVER (ORDER BY o.id, k) AS e,
           row_number() OVER (PARTITION BY o.upool ORDER BY o.id, k) - 1 AS nu,
           row_number() OVER (PARTITION BY o.ppool ORDER BY o.id, k) - 1 AS np
    FROM obra o JOIN (SELECT 1 AS k UNION ALL SELECT 2) ON k = 1 OR o.id % 3 = 0
)
INSERT INTO Ejemplares (IdEjemplar, IdFondo, Signatura, Registro, FechaAlta, Prestable,
                        IdUbicacion, IdProcedencia)
SELECT c.e, c.id, f.signatura, 1000 + c.e,
       date(max(c.anio, 1985) || '-01-15',
            '+' || ((c.e * 97) % ((2023 - max(c.anio, 1985)) * 365 + 1)) || ' days'),
       CASE WHEN c.clase = '03' OR c.e % 17 = 0 THEN 0 ELSE 1 END,
       (SELECT t.id FROM tramo t WHERE t.bolsa = c.upool
        AND (c.nu * 37 + 3) % t.total >= t.desde AND (c.nu * 37 + 3) % t.total < t.hasta),
       (SELECT t.id FROM tramo t WHERE t.bolsa = c.ppool
        AND (c.np * 37 + 7) % t.total >= t.desde AND (c.np * 37 + 7) % t.total < t.hasta)
FROM copia c JOIN firma f ON f.id = c.id
ORDER BY c.e;

COMMIT;
