"""The commands of hvhost: files in, files and results out."""
import json
import os
import re
import shutil
import statistics
import subprocess
import unittest

from hvhost_case import DATA, HVHOST, Case

WEATHER = DATA / "weather.csv"
PENGUINS = DATA / "penguins.csv"


class Convert(Case):
    def test_every_kind_gives_the_same_records(self):
        """csv to each form and back: values, missing ones and dates survive."""
        people = self.write("people.csv", "name,born,height,visits\n"
                                          "Ada,1815-12-10,1.65,3\n"
                                          '"Émile, père",1840-04-02,,12\n'
                                          ",1912-06-23,1.78,\n")
        expected = self.rows(people)
        for kind in ("csv", "sav", "hvbf", "parquet"):
            with self.subTest(kind):
                middle = self.folder / f"people_2.{kind}"
                back = self.folder / f"{kind}.csv"
                self.run_hvhost("convert", people, middle)
                self.run_hvhost("convert", middle, back)
                self.assertEqual(self.rows(back), expected)

    def test_derive_where_keep_and_first(self):
        out = self.folder / "out.csv"
        self.run_hvhost("convert", "--first", 10, "--derive", "spread=x.temp_max - x.temp_min",
                        "--where", "x.weather == \"sun\" && x.spread % 2 != 1", "--keep", "spread,date",
                        WEATHER, out)
        rows = self.rows(out)
        self.assertEqual(list(rows[0]), ["spread", "date"])
        self.assertEqual([row["date"] for row in rows], ["2012-01-08"])
        self.assertAlmostEqual(float(rows[0]["spread"]), 7.2)

    def test_ten_thousand_columns(self):
        """As many records as the database takes at once would need more memory than a usual file may take."""
        text = "\n".join(",".join(str(i + row) if row >= 0 else f"v{i}" for i in range(10000))
                         for row in (-1, 3, 4)) + "\n"
        path = self.write("wide.csv", text)
        for road in ((), ("--direct", "--user-missing", "exclude")):
            self.assertEqual(self.run_hvhost("convert", path, "-", *road).stdout, text)

    def test_streams_and_pipes(self):
        text = "a,b\n1,x\n2,y\n"
        done = self.run_hvhost("convert", "-", "-", text=text)
        self.assertEqual((done.stdout, done.stderr), (text, ""))
        piped = subprocess.run(["bash", "-c", f'"{HVHOST}" convert <(printf "{text}") - --from CSV'],
                               capture_output=True, text=True, check=True, env=self.environment())
        self.assertEqual(piped.stdout, text)

    def test_passwords(self):
        sealed = self.folder / "sealed.sav"
        out = self.folder / "out.csv"
        self.run_hvhost("convert", PENGUINS, sealed, "--out-password", "krill")
        self.assertNotIn(b"Adelie", sealed.read_bytes())
        self.run_hvhost("convert", sealed, out, "--password-file", self.write("word", "krill\n"))
        self.assertEqual(len(self.rows(out)), 344)

    def test_bad_records_are_skipped_only_when_allowed(self):
        broken = self.write("broken.csv", "a,b\n1,2\n3\n4,5\n")
        out = self.folder / "out.csv"
        self.assertRegex(self.run_hvhost("convert", broken, out, status=3).stderr, r"broken\.csv:3")
        self.assertFalse(out.exists())
        done = self.run_hvhost("convert", "broken.csv", out, "--max-errors", 1, cwd=self.folder)
        self.assertRegex(done.stderr, r"^hvhost: warning: broken\.csv: 1 record was skipped")
        self.assertEqual(self.rows(out), [{"a": "1", "b": "2"}, {"a": "4", "b": "5"}])
        self.run_hvhost("convert", broken, out, "--force", "--max-errors", -1, "--strict", status=5)

    def test_text_files_of_other_programs(self):
        """Separators, decimal commas and code pages; the numbers come out as numbers."""
        for text, options, expected in (
                ("a;b\n1;x,y\n2;\n", [], 'a,b\n1,"x,y"\n2,\n'),
                ("\ufeffa\tb\n1\t2\n", [], "a,b\n1,2\n"),
                ('"a, b"|c\n1|2\n', [], '"a, b",c\n1,2\n'),
                ('a;b\n-1.234,5;"2,5"\n0,5;x"y,z\n', ["--decimal-comma"],
                 'a,b\n-1234.5,2.5\n0.5,"x""y,z"\n'),
                ("a;b;c;d\n0.234;1.234;1.23;1234.567,5\n", ["--decimal-comma"],
                 "a,b,c,d\n0.234,1234,1.23,\"1234.567,5\"\n"),
                ('a,b\n"1,5","v;w"\n"2,5e3",1.2.3\n', ["--decimal-comma"],
                 "a,b\n1.5,v;w\n2500.0,1.2.3\n"),
                ("a;b\nx;1\n", ["--separator", ","], "a;b\nx;1\n"),
                ("a#b\n1#2\n", ["--separator", "#"], "a,b\n1,2\n"),
                ("stadt;größe\nKöln;1,5\n".encode("cp1252"),
                 ["--encoding", "windows-1252", "--decimal-comma"], "stadt,größe\nKöln,1.5\n")):
            with self.subTest(text):
                source = self.write("other.csv", text)
                self.assertEqual(self.run_hvhost("convert", source, "-", *options).stdout, expected)

    def test_names_that_are_no_plain_words(self):
        source = self.folder / "a b%20c#é'.CSV"
        shutil.copy(PENGUINS, source)
        out = self.folder / "ö & 100%.csv"
        self.run_hvhost("convert", source, out, "--derive", "wide bill=x.`beak_length_mm` * 2",
                        "--where", "!isMissing(x.`wide bill`)", "--keep", "wide bill,species")
        self.assertEqual(self.rows(out)[0], {"wide bill": "78.2", "species": "Adelie"})

    def test_a_copy_keeps_what_is_declared_missing(self):
        source = self.folder / "source.sav"
        job = ('val told = {"fields": [{"name": "a", "missingValues": {"Value": ["9"]}}]}\n'
               'read({"dataSource": "in"}) -> updateDataModel(told) -> '
               'write({"dataSource": "out", "mode": "overwrite"})')
        self.run_hvhost("run", "-", "--data", f"in={self.write('in.csv', 'a,b' + chr(10) + '9,1' + chr(10))}",
                        "--save", f"out={source}", text=job)
        where = ["--where", "x.b > 0"]
        for options, kept, warned in (([], "9", False), (["--direct"], "9", False), (where, "", True),
                                      (where + ["--user-missing", "keep"], "9", False),
                                      (where + ["--user-missing", "exclude"], "", False)):
            with self.subTest(options):
                copy = self.folder / "copy.sav"
                done = self.run_hvhost("convert", source, copy, "--force", *options)
                self.assertEqual("source.sav: what it declares missing" in done.stderr, warned)
                text = self.run_hvhost("convert", copy, "-").stdout
                self.assertEqual(text, f"a,b\n{kept},1\n")
                self.assertIn("│ 9       │", self.run_hvhost("info", copy).stdout)

        # A job's data too, which a job looks at.
        job = 'read({"dataSource": "in"}) -> write({"dataSource": "out", "mode": "overwrite"})'
        for options, kept, warned in (([], "", True), (["--user-missing", "keep"], "9", False),
                                      (["--user-missing", "exclude"], "", False)):
            with self.subTest(options):
                done = self.run_hvhost("run", "-", "--data", f"in={source}", "--save", f"out={copy}", "--force",
                                       *options, text=job)
                self.assertEqual("source.sav: what it declares missing" in done.stderr, warned)
                self.assertEqual(self.run_hvhost("convert", copy, "-").stdout, f"a,b\n{kept},1\n")
                self.assertIn("│ 9       │", self.run_hvhost("info", copy).stdout)

    def test_a_replaced_file_keeps_who_may_read_it(self):
        out = self.write("out.sav", "old")
        for mode in (0o600, 0o640):
            for more in ((), ("--out-password", "krill"), ("--direct",)):
                out.chmod(mode)
                self.run_hvhost("convert", PENGUINS, out, "--force", *more)
                self.assertEqual(out.stat().st_mode & 0o777, mode)
        page = self.write("page.html", "old")
        page.chmod(0o600)
        self.run_hvhost("describe", WEATHER, "-o", page, "--force")
        self.assertEqual(page.stat().st_mode & 0o777, 0o600)

    def test_a_shared_temporary_folder_shows_nothing_to_others(self):
        shared = self.folder / "shared"
        for _ in range(2):
            self.run_hvhost("describe", WEATHER, environment={"VEXA_TEMP": str(shared)})
        folders = [shared, *(path for path in shared.rglob("*") if path.is_dir())]
        self.assertEqual({folder.stat().st_mode & 0o777 for folder in folders}, {0o700})
        self.assertEqual([path for path in shared.rglob("*") if "spill" in path.name], [])

    def test_a_link_stays_one(self):
        whole = self.write("whole.csv", "old\n")
        link = self.folder / "link.csv"
        link.symlink_to(whole)
        self.run_hvhost("convert", WEATHER, link, "--force", "--limit", 1)
        self.assertTrue(link.is_symlink())
        self.assertEqual(len(self.rows(whole)), 1)

    def test_data_model_document(self):
        model = self.folder / "model.xml"
        self.run_hvhost("convert", PENGUINS, self.folder / "a.csv", "--out-data-model", model)
        text = self.run_hvhost("convert", PENGUINS, self.folder / "c.csv", "--out-data-model", "-").stdout
        self.assertEqual(model.read_text(encoding="utf-8"), text)
        text = text.replace('name="body_mass_g" storage="integer"',
                                                         'name="body_mass_g" storage="string"')
        model.write_text(text, encoding="utf-8")
        self.run_hvhost("convert", PENGUINS, self.folder / "b.csv", "--data-model", model,
                        "--derive", 'mark=concat(x.body_mass_g, "!")', "--limit", 1)
        self.assertEqual(self.rows(self.folder / "b.csv")[0]["mark"], "3750!")


class Aggregate(Case):
    def test_result_in_each_format(self):
        words = ["aggregate", "--by", "species", "--stat",
                 "count,mean:body_mass_g:mass,p50:body_mass_g,median:body_mass_g:median", PENGUINS]
        result = json.loads(self.run_hvhost(*words, "--format", "json").stdout)
        self.assertEqual(result["schema"], 1)
        masses = {}
        for row in self.rows(PENGUINS):
            masses.setdefault(row["species"], []).append(row["body_mass_g"])
        self.assertEqual([row["species"] for row in result["rows"]], sorted(masses))
        for row in result["rows"]:
            known = [float(mass) for mass in masses[row["species"]] if mass]
            self.assertEqual(row["count"], len(masses[row["species"]]))
            self.assertAlmostEqual(row["mass"], statistics.mean(known))
            self.assertEqual([row["p50_body_mass_g"], row["median"]], [statistics.median(known)] * 2)
        self.assertTrue(self.run_hvhost(*words, "--format", "csv").stdout.startswith("species,count,mass"))
        self.assertIn("│ Gentoo", self.run_hvhost(*words).stdout)

    def test_text_shows_missing_texts_as_nothing_and_large_numbers_whole(self):
        data = self.write("data.csv", "g,x\n,20000000.25\n.,\n")
        lines = self.run_hvhost("aggregate", data, "--by", "g", "--stat", "sum:x,count").stdout
        self.assertEqual([[cell.strip() for cell in line.split("│")[1:-1]]
                          for line in lines.splitlines()[3:-1]],
                         [[".", ".", "1"], ["", "20000000", "1"]])

    def test_values_at_the_edge_of_their_kind(self):
        data = self.write("edge.csv", "t,ts,id\n12:00:00.0001,2020-01-01 00:00:00.25,9223372036854775807\n")
        result = self.run_hvhost("aggregate", data, "--stat", "max:t:t,max:ts:ts,max:id:id", "--format", "json",
                                 "--direct")
        self.assertEqual(json.loads(result.stdout)["rows"], [
            {"t": "12:00:00.0001", "ts": "2020-01-01 00:00:00.25", "id": 2.0 ** 63}])

    def test_wide_tables_continue_in_further_ones(self):
        wanted = ",".join(f"{name}:beak_length_mm" for name in ("mean", "sd", "min", "max", "median"))
        lines = self.run_hvhost("aggregate", PENGUINS, "--by", "island,species", "--stat",
                                wanted).stdout.splitlines()
        self.assertLessEqual(max(map(len, lines)), 80)
        headers = [line for line in lines if "island" in line]
        self.assertGreater(len(headers), 1)
        self.assertTrue(all("species" in header for header in headers))
        self.assertEqual(sum("Biscoe" in line and "Gentoo" in line for line in lines), len(headers))

    def test_weight(self):
        """Each record counts as often as its weight says, be it the file's own or one that is named."""
        records = [("a", 1.5, 2), ("a", None, 3), ("b", 4.0, 0.5), ("b", 6.0, 1), ("b", 9.0, 0), ("c", None, 1),
                   ("a", 8.0, -1), ("b", 8.0, None)]
        data = self.write("data.csv", "g,v,w 1\n" + "".join(
            ",".join("" if cell is None else str(cell) for cell in record) + "\n" for record in records))
        own = self.folder / "own.sav"
        self.run_hvhost("convert", data, own, "--weight", "w 1")
        stats = "--stat", "count,count:v,mean:v:m,sum:v,max:v"
        for words in ((data, "--weight", "W 1"), (own,)):
            done = self.run_hvhost("aggregate", *words, "--by", "g", *stats, "--format", "json", "--strict")
            self.assertEqual([list(row.values()) for row in json.loads(done.stdout)["rows"]],
                             [["a", 5, 2, 1.5, 3, 1.5], ["b", 1.5, 1.5, 8 / 1.5, 8, 6], ["c", 1, 0, None, None, None]])
        none = self.run_hvhost("aggregate", own, *stats, "--where", "x.v > 100", "--format", "csv").stdout
        self.assertEqual(none, "count,count_v,m,sum_v,max_v\n0,0,,,\n")
        huge = self.write("huge.csv", "g,v,w\na,1e308,20\na,1,1\nb,2.5,3\nb,1e308,\nc,nan,2\nc,-1e308,1\n")
        found = self.run_hvhost("aggregate", huge, "--weight", "w", "--by", "g", *stats, "--format", "csv").stdout
        self.assertEqual(found, "g,count,count_v,m,sum_v,max_v\na,21,21,,,1e+308\nb,3,3,2.5,7.5,2.5\n"
                                "c,3,1,-1e+308,-1e+308,-1e+308\n")
        huge.write_text("v,w\n1e308,1\n1e308,1\n", encoding="utf-8")
        done = self.run_hvhost("aggregate", huge, "--weight", "w", "--stat", "sum:v", "--strict", status=5)
        self.assertIn("1 value of --stat sum:v exceeds the range of a Real and is missing", done.stderr)
        once = self.run_hvhost("aggregate", own, "--stat", "count,sd:v:s,sum:v", "--unweighted", "--format", "csv").stdout
        self.assertRegex(once, r"\n8,2\.8\d+,36\.5\n")
        for stat, fault, status in (("sd:v", "sd:v: sd cannot be weighted", 2), ("p90:v", "p90 cannot be", 2),
                                    ("median:v", "median cannot be", 2), ("variance:v", "variance cannot", 2),
                                    ("mean:v,mean:v", 'there is a result "mean_v" already', 2),
                                    ("mean:x", '--stat mean:x: there is no variable "x"', 2),
                                    ("count:g,sum:g", "--stat sum:g: ", 2), ("fist:v", '--stat fist:v: .*"first"', 2)):
            with self.subTest(stat):
                done = self.run_hvhost("aggregate", own, "--derive", "u=x.v * 2", "--stat", stat, status=status)
                self.assertRegex(done.stderr, fault)

    def test_into_a_file(self):
        out = self.folder / "out.csv"
        self.run_hvhost("aggregate", "--stat", "min:date,max:date", WEATHER, out)
        self.assertEqual(list(self.rows(out)[0].values()), ["2012-01-01", "2015-12-31"])


class Rest(Case):
    def test_job_text_with_named_data(self):
        saved = self.folder / "spread.csv"
        job = (DATA / "spread.hvl").read_text(encoding="utf-8")
        self.run_hvhost("run", "--data", f"weather={WEATHER}", "--save", f"spread={saved}", "-", text=job)
        days = {row["weather"]: int(row["days"]) for row in self.rows(saved)}
        self.assertEqual(sorted(days), ["drizzle", "fog", "rain", "snow", "sun"])
        self.assertEqual(sum(days.values()), 1461)

    def test_the_longest_chain_runs_and_a_longer_one_is_refused(self):
        data, saved = self.write("in.csv", "a\n1\n"), self.folder / "out.csv"
        for count, status in ((1990, 0), (4000, 1)):
            job = 'read({"dataSource": "in"})' + " -> filterRecords(_, c => x => x.a > 0)" * count
            done = self.run_hvhost("run", "--data", f"in={data}", "--save", f"out={saved}", "-", "--force", status=status,
                                   text=job + ' -> write({"dataSource": "out", "mode": "overwrite"})')
        self.assertIn("more than 2000 steps", done.stderr)
        self.assertEqual(self.rows(saved), [{"a": "1"}])

    def test_text_is_as_wide_as_is_asked(self):
        for words in (["aggregate", PENGUINS, "--by", "species", "--stat", "count,mean:body_mass_g,max:body_mass_g"],
                      ["info", PENGUINS], ["describe", PENGUINS, "species", "body_mass_g"],
                      ["score", DATA / "penguins.pmml", PENGUINS, "--limit", "3", "--format", "text"],
                      ["map", "info", DATA / "islands.shp"],
                      ["map", "match", DATA / "islands.shp", PENGUINS, "--keys", "KEY=island"],
                      ["render", DATA / "weather.json"]):
            with self.subTest(words):
                tables = [[len(line) for line in self.run_hvhost(*words, "--width", width).stdout.splitlines()
                           if line[:1] in "┌│├└"] for width in (40, 300)]
                self.assertLessEqual(max(tables[0], default=0), 40)
                self.assertLessEqual(len(tables[1]), len(tables[0]))
                form = ["html"] if words[0] == "render" else ["json"]
                for option in ([] if "--format" in words else [["--format", *form]]):
                    done = self.run_hvhost(*words, *option, "--width", 40, status=2)
                    self.assertIn("--width is for text", done.stderr)
        large = self.write("large.csv", "v\n1234567.5\n1234\n")
        for words in (["aggregate", large, "--stat", "sum:v"], ["describe", large]):
            grouped = self.run_hvhost(*words, "--group-digits").stdout
            self.assertIn("1\u202f23", grouped)
            done = self.run_hvhost(*words, "--group-digits", "--format", "csv", status=2)
            self.assertIn("--group-digits is for text", done.stderr)
        self.run_hvhost("aggregate", PENGUINS, self.folder / "o.csv", "--stat", "count", "--width", 90, status=2)

    def test_progress_is_drawn_and_removed(self):
        source = self.write("in.csv", "a\n" + "1\n" * 300000)
        for mode in ("always", "never"):
            drawn = self.run_hvhost("convert", source, "-", "--where", "x.a > 1", "--progress", mode).stderr
            # A carriage return is read as a line end.
            line = r"\nhvhost convert \[#*\.*\] [ 0-9]{3} %(, about [0-9]+ s left)?\x1b\[K"
            self.assertRegex(drawn, rf"\A({line})+\n\x1b\[K\Z" if mode == "always" else r"\A\Z")

    def test_doctor(self):
        findings = json.loads(self.run_hvhost("doctor", "--format", "json").stdout)["findings"]
        self.assertIn("Java", [finding["name"] for finding in findings])
        self.assertEqual({finding["problem"] for finding in findings}, {""})

    def test_help(self):
        self.assertRegex(self.run_hvhost("version").stdout, r"^hvhost \d+\.\d+\.\d+\n$")
        self.assertEqual(self.run_hvhost("--version").stdout, self.run_hvhost("version").stdout)
        for words, same in ((["help"], ["--help"]), (["help", "run"], ["run", "-h"])):
            text = self.run_hvhost(*words).stdout
            self.assertEqual(text, self.run_hvhost(*same).stdout)
            self.assertIn("Exit status:", text)

    def test_words_that_no_command_takes_are_named(self):
        for command, enough in (
                ("", ""), ("convert", "a b"), ("join", "a b c --on k"), ("append", None), ("aggregate", "a b --stat count"), ("describe", None), ("info", "a"),
                ("render", "a"), ("run", "a"), ("score", "a b"), ("doctor", ""), ("version", ""),
                ("completion", "bash"), ("help", "map info"), ("map info", "a"), ("map convert", "a b"),
                ("map points", "a b --x x --y y"), ("map match", "a b --keys k")):
            words = command.split()
            for option in ("--qqqqqqqqqq", "--qqqqqqqqqq=1", "-Z"):
                done = self.run_hvhost(*words, option, "a", status=2)
                self.assertIn(f"error: {option.split('=')[0]}: no such option\n  hint: hvhost", done.stderr)
                self.assertIn(f"help {command} shows" if words else "--help", done.stderr)
            if enough is not None:
                done = self.run_hvhost(*words, *enough.split(), "surplus", status=2)
                is_command = words in ([], ["help"])
                told = "no such command" if is_command else "there is one argument too many"
                self.assertIn(f"error: surplus: {told}", done.stderr)
        long = "x" * 120000
        for status, words in (
                (2, ["convert", "a", "b", "--progress", long]), (2, [long]), (2, ["map", "info", "a", "--format", long]),
                (2, ["convert", PENGUINS, "-", "--where", f"x.{long} > 1"]),
                (2, ["aggregate", PENGUINS, "--stat", f"mean:{long}"])):
            self.run_hvhost(*words, status=status)

    def test_nothing_commands_the_terminal(self):
        hostile = "\x1b]0;owned\x07\nhvhost: error: forged\x9b2J"
        log = self.folder / "log"
        file = self.write(f"{hostile[:8]}.csv", "a\n1\n")
        for status, words in (
                (2, [hostile]), (3, ["info", hostile, "--log", log]),
                (2, ["convert", PENGUINS, "-", "--where", f"x.`{hostile}` > 1", "-v", "--log", log]),
                (2, ["convert", file, "-", "--keep", hostile, "--log", log])):
            log.touch()
            errors = self.run_hvhost(*words, status=status).stderr
            self.assertNotRegex(errors + log.read_text(encoding="utf-8"), "[\\x00-\\x09\\x0b-\\x1f\\x7f-\\x9f]")
            self.assertEqual(len(re.findall("(?m)^hvhost: error", errors)), 1)
        data = self.write("data.csv", "a,b\n\x1b[2Jx\x9b2J,é\ty\n" + "é" * 40000 + ",\n")
        for words in (["convert", data, "-"], ["info", data], ["aggregate", data, "--by", "a", "--stat", "count"],
                      ["convert", data, "-", "--print-job", "--where", 'x.a == "\x7f"']):
            terminal, inner = os.openpty()
            process = subprocess.Popen([HVHOST, *map(str, words)], stdout=inner, stderr=subprocess.DEVNULL,
                                       env=self.environment())
            os.close(inner)
            shown = b""
            try:
                while chunk := os.read(terminal, 65536):
                    shown += chunk
            except OSError:  # the other side is closed
                pass
            os.close(terminal)
            self.assertEqual(process.wait(), 0)
            self.assertNotRegex(shown.decode(), "[\\x00-\\x08\\x0b\\x0c\\x0e-\\x1f\\x7f-\\x9f]")
            self.assertRegex(shown.decode(), "é|read|text")

    def test_completion(self):
        script = self.run_hvhost("completion", "bash").stdout
        self.assertTrue(self.run_hvhost("completion", "zsh").stdout.endswith(script))
        self.assertIn("-a aggregate", self.run_hvhost("completion", "fish").stdout)
        for words, expected in (("con", "convert"), ("convert --wh", "--where"), ("convert wea", ""),
                                ("convert --from s", "sav"), ("help ag", "aggregate"),
                                ("completion f", "fish"), ("run --progress ''", "auto always never")):
            shell = (f'{script}\nCOMP_WORDS=(hvhost {words})\nCOMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))\n'
                     '_hvhost\necho "${COMPREPLY[@]}"')
            done = subprocess.run(["bash", "-c", shell], capture_output=True, text=True, check=True)
            self.assertEqual(done.stdout.strip(), expected)

    def test_print_job_and_trace(self):
        trace = self.folder / "trace"
        done = self.run_hvhost("convert", WEATHER, self.folder / "out.csv", "--print-job", "--trace", trace)
        self.assertIn("read(", done.stdout)
        self.assertFalse((self.folder / "out.csv").exists())
        traced = (trace / "hvtrace_0" / "HvlJobText_hvhost.hvl").read_text()
        self.assertEqual(traced, done.stdout.rstrip("\n"))

    def test_log_keeps_faults_and_no_password(self):
        log = self.folder / "log"
        words = ["convert", PENGUINS, self.folder / "a.sav", "--out-password", 'kr"ill', "--log", log]
        self.run_hvhost(*words)
        self.run_hvhost(*words, status=2)
        text = log.read_text(encoding="utf-8")
        self.assertRegex(text, r"(?s)^20\d\d-\d\d-\d\dT\S+Z \S+: the engine reads the file\n.*Z job: .*Z done\n.*Z error: .*: the file exists\n$")
        self.assertIn("dataPassword", text)
        self.assertNotIn("ill", text.replace("filesystem", ""))

    def test_secrets_stay_out_of_messages_log_and_trace(self):
        source = self.folder / "in.sav"
        long = "krill" * 20000
        self.run_hvhost("convert", PENGUINS, source, "--out-password", "krill")
        read = ('read({"filesystem": {"locations": [{"path": "%s", "parser": {"name": "sav", "config": '
                '{"dataPassword": %%s}}}]}}) -> write({"dataSource": "o", "mode": "overwrite"})' % source)
        url = "http://me:krill@127.0.0.1:9/a/FeatureServer?token=krill"
        map_read = 'val u = "%s" read({"geospatial": {"type": "mps", "location": u}}) -> write({"dataSource": "o"})' % url
        for words, text, status in (
                (["run", "-"], read % '"krill"', 0),
                (["run", "-"], 'val p = "krill" ' + read % "p", 0),
                (["run", "-"], (read % '"krill"').replace("dataPassword", "data\\u0050assword"), 0),
                (["run", "-"], "// krill\n" + read % f'"{long}"', 3),
                (["run", "-"], 'read({"dataPassword" "krill"})', 1),
                (["run", "-"], map_read, 1),
                (["convert", PENGUINS, self.folder / "long.sav", "--out-password", long], None, 0),
                (["map", "info", url], None, 3), (["map", "info", url, "--layer", 0, "--format", "json"], None, 3),
                (["map", "convert", url, "--layer", 0, self.folder / "o.geojson"], None, 1),
                (["info", url], None, 3), (["map", "info", "x", url], None, 2)):
            with self.subTest(words):
                trace = self.folder / "trace"
                log = self.folder / "log"
                log.write_text("")
                done = self.run_hvhost(*words, "-v", "--log", log, "--trace", trace, status=status, text=text)
                kept = [path.read_text() for path in trace.rglob("*") if path.is_file()]
                shown = "".join([log.read_text(), *kept, done.stdout, done.stderr])
                if text and "Password\" \"" in text:  # who reads the message has the text
                    shown = shown.replace(done.stderr, "")
                self.assertNotIn("krill", shown)
                shutil.rmtree(trace, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
