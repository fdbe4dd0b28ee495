-- Turns a generated catalogue of 100,000 authors into one whose only likely-duplicate groups of
-- authors are 2,000 planted ones (bench/review.sh). Every author keeps its key and its records.
BEGIN;

-- The generator's own variants (every fifth author, a variant of the one before) become other
-- people: the surnames of the author before, and two given names, hers and the one before hers.
UPDATE Autores
SET a = (SELECT p.a FROM Autores p WHERE p.IdAutor = Autores.IdAutor - 1) || ' ' ||
        (SELECT substr(q.a, instr(q.a, ', ') + 2) FROM Autores q WHERE q.IdAutor = Autores.IdAutor - 2)
WHERE IdAutor % 5 = 0;

-- Group g (0 to 1,999) is author 50g + 1 and the 1 to 3 authors after it (sizes 2, 3, 4 by turns),
-- renamed as variants of its name: in capitals; without acute accents and with a trailing blank;
-- given names first.
WITH RECURSIVE g(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM g WHERE n < 1999),
member AS (
    SELECT b.IdAutor + k.k AS id, k.k, b.a AS base,
           substr(b.a, 1, instr(b.a, ', ') - 1) AS surnames,
           substr(b.a, instr(b.a, ', ') + 2) AS given
    FROM g JOIN Autores b ON b.IdAutor = 50 * g.n + 1
    JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) k ON k.k <= 1 + g.n % 3)
UPDATE Autores
SET a = (SELECT CASE m.k
                    WHEN 1 THEN upper(m.base)
                    WHEN 2 THEN replace(replace(replace(replace(replace(replace(replace(replace(
                                    replace(replace(m.base, 'á', 'a'), 'é', 'e'), 'í', 'i'),
                                    'ó', 'o'), 'ú', 'u'), 'Á', 'A'), 'É', 'E'), 'Í', 'I'),
                                    'Ó', 'O'), 'Ú', 'U') || ' '
                    ELSE m.given || ' ' || m.surnames
                END
         FROM member m WHERE m.id = Autores.IdAutor)
WHERE IdAutor IN (SELECT id FROM member);

COMMIT;
