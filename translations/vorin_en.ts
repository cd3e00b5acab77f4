<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>vorin</name>
    <message>
        <source>Użycie: vorin [PLIK...]
Konwerter i edytor plików z napisami do filmów (MDVD, TM, SR, MPL2).

  PLIK          jeden plik otwiera się na stronie Konwertuj, dwa lub więcej
                na stronie Połącz / Podziel jako kolejne części filmu
  -h, --help    pokazuje ten opis
  --version     pokazuje wersję programu
</source>
        <translation>Usage: vorin [FILE...]
Converter and editor of the subtitle files of films (MDVD, TM, SR, MPL2).

  FILE          one file opens on the Convert page, two or more on the
                Join / Split page as the consecutive parts of a film
  -h, --help    shows this text
  --version     shows the program&apos;s version
</translation>
    </message>
    <message>
        <source>Licencja GPL-3.0-or-later: GNU General Public License, wersja 3 lub późniejsza.
To jest wolne oprogramowanie: wolno je zmieniać i rozpowszechniać.
Nie ma ŻADNEJ GWARANCJI w granicach dopuszczanych przez prawo.
</source>
        <translation>Licence GPL-3.0-or-later: GNU General Public License, version 3 or later.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</translation>
    </message>
    <message>
        <source>vorin: nieznana opcja: %1 (vorin --help)
</source>
        <translation>vorin: unknown option: %1 (vorin --help)
</translation>
    </message>
    <message>
        <source>Klawisz dostępu do innych funkcji</source>
        <translation>Access key to the other functions</translation>
    </message>
    <message>
        <source>Konwerter &amp;&amp; Edytor Podpisów</source>
        <translation>Subtitle Converter &amp;&amp; Editor</translation>
    </message>
    <message>
        <source>Ko&amp;nwertuj</source>
        <translation>Co&amp;nvert</translation>
    </message>
    <message>
        <source>Połąc&amp;z / Podziel</source>
        <translation>&amp;Join / Split</translation>
    </message>
    <message>
        <source>Ko&amp;rekcja Czasu</source>
        <translation>Time Co&amp;rrection</translation>
    </message>
    <message>
        <source>&amp;Otwórz</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Konwersja-&amp;TM</source>
        <translation>Conversion-&amp;TM</translation>
    </message>
    <message>
        <source>Konwersja-&amp;MDVD</source>
        <translation>Conversion-&amp;MDVD</translation>
    </message>
    <message>
        <source>Konwertuj &amp;MDVD</source>
        <translation>Convert &amp;MDVD</translation>
    </message>
    <message>
        <source>Z&amp;apisz</source>
        <translation>S&amp;ave</translation>
    </message>
    <message>
        <source>&amp;Zapisz</source>
        <translation>Sa&amp;ve</translation>
    </message>
    <message>
        <source>&amp;Podziel/Scal</source>
        <translation>S&amp;plit/Join</translation>
    </message>
    <message>
        <source>&amp;Dodaj/Odejmij</source>
        <translation>A&amp;dd/Subtract</translation>
    </message>
    <message>
        <source>&amp;Dodaj część</source>
        <translation>A&amp;dd part</translation>
    </message>
    <message>
        <source>&amp;Otwórz część 1</source>
        <translation>&amp;Open part 1</translation>
    </message>
    <message>
        <source>Otwórz</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>C&amp;zas trwania [ms]:</source>
        <translation>D&amp;uration [ms]:</translation>
    </message>
    <message>
        <source>L&amp;iczba klatek:</source>
        <translation>&amp;Frame count:</translation>
    </message>
    <message>
        <source>K&amp;latki/sek:</source>
        <translation>Frame &amp;rate:</translation>
    </message>
    <message>
        <source>O&amp;K</source>
        <translation>O&amp;K</translation>
    </message>
    <message>
        <source>A&amp;nuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>O&amp;dczyt danych z pliku filmowego</source>
        <translation>Rea&amp;d the data from a video file</translation>
    </message>
    <message>
        <source>Ostatni podpis: </source>
        <translation>Last subtitle: </translation>
    </message>
    <message>
        <source>Film: </source>
        <translation>Film: </translation>
    </message>
    <message>
        <source>Podaj dane filmu - &quot;właściciela podpisów&quot;</source>
        <translation>Give the data of the film the subtitles belong to</translation>
    </message>
    <message>
        <source>Podaj dane dotyczące źródłowej </source>
        <translation>Give the data of source part </translation>
    </message>
    <message>
        <source>Podaj dane dotyczące docelowej </source>
        <translation>Give the data of target part </translation>
    </message>
    <message>
        <source> części filmu:</source>
        <translation> of the film:</translation>
    </message>
    <message>
        <source>Podaj dane dotyczące filmu:</source>
        <translation>Give the data of the film:</translation>
    </message>
    <message>
        <source>Zmiana &amp;klatek/s</source>
        <translation>Change &amp;fps</translation>
    </message>
    <message>
        <source>&amp;Synchronizacja</source>
        <translation>&amp;Synchronise</translation>
    </message>
    <message>
        <source>Zmiana liczby klatek na sekundę:</source>
        <translation>Change of the frame rate:</translation>
    </message>
    <message>
        <source>&amp;Było klatek/sek:</source>
        <translation>F&amp;rom fps:</translation>
    </message>
    <message>
        <source>&amp;Ma być klatek/sek:</source>
        <translation>&amp;To fps:</translation>
    </message>
    <message>
        <source>MDVD: czasy zostają. TM, SR, MPL2: film szybszy lub wolniejszy.</source>
        <translation>MDVD: the times stay. TM, SR, MPL2: the film faster or slower.</translation>
    </message>
    <message>
        <source>Podaj dwa podpisy i ich nowe czasy:</source>
        <translation>Give two subtitles and their new times:</translation>
    </message>
    <message>
        <source>&amp;1. podpis nr</source>
        <translation>Subtitle no. &amp;1</translation>
    </message>
    <message>
        <source>&amp;2. podpis nr</source>
        <translation>Subtitle no. &amp;2</translation>
    </message>
    <message>
        <source>Kliknięcie wiersza w tekście wpisuje numer jego podpisu.</source>
        <translation>Clicking a line of the text fills in the number of its subtitle.</translation>
    </message>
    <message>
        <source>Podaj przesunięcie czasowe:</source>
        <translation>Give the time offset:</translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Odejmij</source>
        <translation>Subtract</translation>
    </message>
    <message>
        <source>godzina</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>minuta</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>sekunda</source>
        <translation>second</translation>
    </message>
    <message>
        <source>Na ile części chcesz podzielić/scalić plik(i) ?</source>
        <translation>Into how many parts do you want to split/join the file(s)?</translation>
    </message>
    <message>
        <source> Lp.</source>
        <translation> No.</translation>
    </message>
    <message>
        <source> Nazwa pliku źródłowego</source>
        <translation> Source file name</translation>
    </message>
    <message>
        <source> Nazwa pliku docelowego</source>
        <translation> Target file name</translation>
    </message>
    <message>
        <source> Czas filmu</source>
        <translation> Film time</translation>
    </message>
    <message>
        <source> Ilość klatek</source>
        <translation> Frame count</translation>
    </message>
    <message>
        <source> Klatki/sek</source>
        <translation> Frames/sec</translation>
    </message>
    <message>
        <source>Otwórz plik z podpisami</source>
        <translation>Open a subtitle file</translation>
    </message>
    <message>
        <source>Otwórz plik z kolejną częścią podpisów</source>
        <translation>Open the file of the next part of the subtitles</translation>
    </message>
    <message>
        <source>Otwórz plik filmowy</source>
        <translation>Open a video file</translation>
    </message>
    <message>
        <source>Zapisz plik z podpisami</source>
        <translation>Save the subtitle file</translation>
    </message>
    <message>
        <source>Zapisz scalony plik z podpisami</source>
        <translation>Save the joined subtitle file</translation>
    </message>
    <message>
        <source>Zapisz </source>
        <translation>Save part </translation>
    </message>
    <message>
        <source>Zapisz ostatnią </source>
        <translation>Save the last part </translation>
    </message>
    <message>
        <source> część podpisów</source>
        <translation> of the subtitles</translation>
    </message>
    <message>
        <source>Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Podpisy WebVTT, ASS/SSA (*.vtt *.ass *.ssa)|*.vtt;*.ass;*.ssa</source>
        <translation>Subtitles MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Subtitles WebVTT, ASS/SSA (*.vtt *.ass *.ssa)|*.vtt;*.ass;*.ssa</translation>
    </message>
    <message>
        <source>Podpisy (*.txt)|*.txt</source>
        <translation>Subtitles (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Plik z podpisami (*.txt)|*.txt</source>
        <translation>Subtitle file (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Pliki filmowe AVI (*.avi)|*.avi</source>
        <translation>AVI video files (*.avi)|*.avi</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Uwaga</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>  Nie można odczytać pliku!!!  </source>
        <translation>  The file cannot be read!!!  </translation>
    </message>
    <message>
        <source>  Nie można zapisać pliku!!!  </source>
        <translation>  The file cannot be written!!!  </translation>
    </message>
    <message>
        <source>  Za mało pamięci!!!  </source>
        <translation>  Not enough memory!!!  </translation>
    </message>
    <message>
        <source>Operacja została przerwana; strona jest taka jak przed nią.</source>
        <translation>The operation was stopped; the page is as it was before it.</translation>
    </message>
    <message>
        <source>  Nie można odczytać danych z pliku filmowego!!!  </source>
        <translation>  The data cannot be read from the video file!!!  </translation>
    </message>
    <message>
        <source>  Nie można naprawić kodowania!!!  </source>
        <translation>  The encoding cannot be repaired!!!  </translation>
    </message>
    <message>
        <source>  Najpierw zatwierdź albo anuluj wprowadzane dane, potem upuść plik!!!  </source>
        <translation>  First confirm or cancel the data being entered, then drop the file!!!  </translation>
    </message>
    <message>
        <source>Kodowanie: %1</source>
        <translation>Encoding: %1</translation>
    </message>
    <message>
        <source>Tekst nie jest zakodowany podwójnie: nie ma czego naprawiać.</source>
        <translation>The text is not encoded twice: there is nothing to repair.</translation>
    </message>
    <message>
        <source>Kodowanie: %1, tekst zakodowany podwójnie</source>
        <translation>Encoding: %1, text encoded twice</translation>
    </message>
    <message>
        <source>Zapisuj w kodowaniu</source>
        <translation>Save in the encoding</translation>
    </message>
    <message>
        <source>Takim, jak odczytano</source>
        <translation>As it was read</translation>
    </message>
    <message>
        <source>UTF-8 z BOM</source>
        <translation>UTF-8 with BOM</translation>
    </message>
    <message>
        <source>UTF-16 LE z BOM</source>
        <translation>UTF-16 LE with BOM</translation>
    </message>
    <message>
        <source>Napraw podwójne kodowanie</source>
        <translation>Repair the double encoding</translation>
    </message>
    <message>
        <source>Plik źródłowy</source>
        <translation>Source file</translation>
    </message>
    <message>
        <source>Wynik konwersji</source>
        <translation>Conversion result</translation>
    </message>
    <message>
        <source>Tekst podpisów</source>
        <translation>Subtitle text</translation>
    </message>
    <message>
        <source>Części źródłowe</source>
        <translation>Source parts</translation>
    </message>
    <message>
        <source>Części docelowe</source>
        <translation>Target parts</translation>
    </message>
    <message>
        <source>Klatki/sek</source>
        <translation>Frames/sec</translation>
    </message>
    <message>
        <source>Czas trwania [ms]</source>
        <translation>Duration [ms]</translation>
    </message>
    <message>
        <source>Liczba klatek</source>
        <translation>Frame count</translation>
    </message>
    <message>
        <source>milisekundy</source>
        <translation>milliseconds</translation>
    </message>
    <message>
        <source>Dodaj lub odejmij</source>
        <translation>Add or subtract</translation>
    </message>
    <message>
        <source>Liczba części docelowych</source>
        <translation>Number of target parts</translation>
    </message>
    <message>
        <source>Postęp</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Strony programu</source>
        <translation>Program pages</translation>
    </message>
    <message>
        <source>Dane filmu</source>
        <translation>Film data</translation>
    </message>
    <message>
        <source>Czas przy tej liczbie klatek</source>
        <translation>Time at this frame rate</translation>
    </message>
    <message>
        <source>Przesunięcie czasowe</source>
        <translation>Time offset</translation>
    </message>
    <message>
        <source>Zmiana liczby klatek</source>
        <translation>Frame rate change</translation>
    </message>
    <message>
        <source>Było klatek na sekundę</source>
        <translation>From frames per second</translation>
    </message>
    <message>
        <source>Ma być klatek na sekundę</source>
        <translation>To frames per second</translation>
    </message>
    <message>
        <source>Synchronizacja</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Numer pierwszego podpisu</source>
        <translation>Number of the first subtitle</translation>
    </message>
    <message>
        <source>Numer drugiego podpisu</source>
        <translation>Number of the second subtitle</translation>
    </message>
    <message>
        <source>Czas pierwszego podpisu: </source>
        <translation>Time of the first subtitle: </translation>
    </message>
    <message>
        <source>Czas drugiego podpisu: </source>
        <translation>Time of the second subtitle: </translation>
    </message>
    <message>
        <source>Liczba części</source>
        <translation>Number of parts</translation>
    </message>
    <message>
        <source>nieznana opcja: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>brak wartości opcji %1</source>
        <translation>no value for the option %1</translation>
    </message>
    <message>
        <source>opcja -o podana dwa razy</source>
        <translation>the option -o given twice</translation>
    </message>
    <message>
        <source>opcja %1 podana dwa razy</source>
        <translation>the option %1 given twice</translation>
    </message>
    <message>
        <source>%1 przyjmuje dokładnie jeden plik</source>
        <translation>%1 takes exactly one file</translation>
    </message>
    <message>
        <source>nieznane kodowanie: %1 (utf-8, utf-8-bom, windows-1250, iso-8859-2, utf-16le)</source>
        <translation>unknown encoding: %1 (utf-8, utf-8-bom, windows-1250, iso-8859-2, utf-16le)</translation>
    </message>
    <message>
        <source>Nie znany format pliku!!!</source>
        <translation>Unknown file format!!!</translation>
    </message>
    <message>
        <source>format %1 zapisuje się tylko w UTF-8</source>
        <translation>format %1 is saved in UTF-8 only</translation>
    </message>
    <message>
        <source>Plik jest w innym formacie!!!</source>
        <translation>The file is in another format!!!</translation>
    </message>
    <message>
        <source>Wprowadzono niepoprawne wartości!!!</source>
        <translation>Wrong values were entered!!!</translation>
    </message>
    <message>
        <source>Została wprowadzona niepoprawna wartość!!!</source>
        <translation>A wrong value was entered!!!</translation>
    </message>
    <message>
        <source>Za mało pamięci, by wykonać polecenie.</source>
        <translation>Not enough memory to run the command.</translation>
    </message>
    <message>
        <source>Nie można zapisać wyniku na standardowe wyjście.</source>
        <translation>The result cannot be written to standard output.</translation>
    </message>
    <message>
        <source>Potrzebna jest liczba klatek na sekundę filmu: podaj ją opcją --fps.</source>
        <translation>The frame rate of the film is needed: give it with the option --fps.</translation>
    </message>
    <message>
        <source>Potrzebna jest liczba klatek na sekundę, dla której zrobiono plik: podaj ją opcją --from.</source>
        <translation>The frame rate the file was made for is needed: give it with the option --from.</translation>
    </message>
    <message>
        <source>Oba punkty wskazują ten sam podpis!!!</source>
        <translation>Both points name the same subtitle!!!</translation>
    </message>
    <message>
        <source>Oba podpisy zaczynają się w tym samym czasie!!!</source>
        <translation>Both subtitles start at the same time!!!</translation>
    </message>
    <message>
        <source>Nie ma podpisu o takim numerze!!!</source>
        <translation>There is no subtitle with that number!!!</translation>
    </message>
    <message>
        <source>PLIK</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Wypisuje format pliku PLIK: MDVD, TM, SR, MPL2, VTT, ASS albo none (wtedy kończy się kodem 1).</source>
        <translation>Prints the format of FILE: MDVD, TM, SR, MPL2, VTT, ASS or none (and then exits with 1).</translation>
    </message>
    <message>
        <source>--by PRZESUNIĘCIE [--fps KLATKI] [--encoding KODOWANIE] PLIK [-o WYNIK]</source>
        <translation>--by OFFSET [--fps RATE] [--encoding ENC] FILE [-o OUT]</translation>
    </message>
    <message>
        <source>Przesuwa wszystkie czasy pliku PLIK o PRZESUNIĘCIE, [+|-]G:M:S[,mmm]: minus cofa, plus albo
brak znaku przesuwa do przodu. Pliki MDVD potrzebują też --fps.</source>
        <translation>Moves every time of FILE by OFFSET, [+|-]H:M:S[,mmm]: a minus moves back, a plus or no
sign moves forward. MDVD files also need --fps.</translation>
    </message>
    <message>
        <source>[--from KLATKI] --to KLATKI [--encoding KODOWANIE] PLIK [-o WYNIK]</source>
        <translation>[--from RATE] --to RATE [--encoding ENC] FILE [-o OUT]</translation>
    </message>
    <message>
        <source>Zmienia liczbę klatek na sekundę z --from na --to. MDVD: każda klatka razy TO / FROM,
czasy podpisów zostają, a wiersz {1}{1}KLATKI podaje nową liczbę (plik, który go ma,
nie potrzebuje --from). TM, SR i MPL2: każdy czas razy FROM / TO (film odtwarzany
szybciej, np. 23,976 -&gt; 25). Liczby od 1 do 200; zaokrąglenie raz, połówki do parzystej.</source>
        <translation>Changes the frame rate from --from to --to. MDVD: every frame times TO / FROM, the
subtitles keep their times, and a line {1}{1}RATE says the new rate (a file that has
one needs no --from). TM, SR and MPL2: every time times FROM / TO (the film played
faster, e.g. 23.976 -&gt; 25). Rates from 1 to 200; rounded once, halves to even.</translation>
    </message>
    <message>
        <source>--at N=G:M:S[,mmm] --at M=G:M:S[,mmm] [--fps KLATKI] [--encoding KODOWANIE] PLIK [-o WYNIK]</source>
        <translation>--at N=H:M:S[,mmm] --at M=H:M:S[,mmm] [--fps RATE] [--encoding ENC] FILE [-o OUT]</translation>
    </message>
    <message>
        <source>Synchronizuje w dwóch punktach: podpis N zaczyna się w pierwszym czasie, podpis M w
drugim (podpisy liczone od 1), a wszystko pomiędzy rozciąga się równo. Czasy przed
zerem stają się zerem. MDVD potrzebuje --fps, chyba że zaczyna się od wiersza {1}{1}KLATKI.</source>
        <translation>Synchronises at two points: subtitle N starts at the first time, subtitle M at the
second (subtitles counted from 1), and everything between stretches evenly. Times
before zero become zero. MDVD needs --fps unless it starts with a line {1}{1}RATE.</translation>
    </message>
    <message>
        <source>--length DŁ [--length DŁ]... [--encoding KODOWANIE] PLIK1 PLIK2 [PLIK3 ...] [-o WYNIK]</source>
        <translation>--length L [--length L]... [--encoding ENC] FILE1 FILE2 [FILE3 ...] [-o OUT]</translation>
    </message>
    <message>
        <source>Łączy części filmu na jednej osi czasu: jedna opcja --length na każdy plik oprócz
ostatniego, w klatkach dla MDVD i w milisekundach dla TM, SR i MPL2. Części w innym
kodowaniu niż pierwsza są zapisywane w jej kodowaniu.</source>
        <translation>Joins the parts of a film on one time line: one option --length for every file but
the last, in frames for MDVD and in milliseconds for TM, SR and MPL2. Parts in another
encoding than the first are written in its encoding.</translation>
    </message>
    <message>
        <source>[--length DŁ]... [--encoding KODOWANIE] PLIK -o WZORZEC</source>
        <translation>[--length L]... [--encoding ENC] FILE -o PATTERN</translation>
    </message>
    <message>
        <source>Dzieli PLIK na części o podanych długościach i zapisuje je do plików nazwanych wzorcem
WZORZEC, w którym %d oznacza numer części; wypisuje nazwy zapisanych plików.</source>
        <translation>Cuts FILE into parts of the given lengths and writes them to files named by PATTERN,
where %d stands for the part number; lists the files written.</translation>
    </message>
    <message>
        <source>--to KODOWANIE [--repair] PLIK [-o WYNIK]</source>
        <translation>--to ENC [--repair] FILE [-o OUT]</translation>
    </message>
    <message>
        <source>Zapisuje PLIK w kodowaniu KODOWANIE. Z --repair najpierw naprawia tekst UTF-8 zakodowany
podwójnie (&quot;Å¼&quot; zamiast &quot;ż&quot;); wtedy --to można pominąć.</source>
        <translation>Writes FILE in the encoding ENC. With --repair it first puts right UTF-8 that was
encoded twice (&quot;Å¼&quot; for &quot;ż&quot;); then --to may be left out.</translation>
    </message>
    <message>
        <source>Wypisuje, co program wie o pliku, po jednym klucz=wartość w wierszu: format, encoding,
bom, line_ends, lines, subtitles, first i last (czas pierwszego i koniec ostatniego
napisu; dla MDVD klatki w nawiasach klamrowych, dla MPL2 dziesiąte części sekundy
w kwadratowych), a dla pliku MDVD z wierszem {1}{1}KLATKI także fps.</source>
        <translation>Prints what the program makes of the file, one key=value a line: format, encoding,
bom, line_ends, lines, subtitles, first and last (the start of the first subtitle and
the end of the last; frames in braces for MDVD, tenths of a second in brackets for
MPL2), and fps for an MDVD file with a line {1}{1}RATE.</translation>
    </message>
    <message>
        <source>FILM</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <source>Mierzy plik filmowy FILM i wypisuje jego frames=, ms= i fps=</source>
        <translation>Measures the video file VIDEO and prints its frames=, ms= and fps=</translation>
    </message>
    <message>
        <source>Użycie:
</source>
        <translation>Usage:
</translation>
    </message>
    <message>
        <source>  vorin-cli POLECENIE --help
  vorin-cli --version

Wynik trafia do pliku WYNIK (zapis bezpieczny) albo na standardowe wyjście.
KODOWANIE: utf-8, utf-8-bom, windows-1250, iso-8859-2, utf-16le; bez --encoding wynik
ma kodowanie pliku, z którego powstał.
Kod wyjścia: 0 gotowe, 1 plik odrzucony (powód w jednym wierszu), 2 złe użycie.
</source>
        <translation>  vorin-cli COMMAND --help
  vorin-cli --version

The result goes to the file OUT (written safely) or to standard output.
ENC: utf-8, utf-8-bom, windows-1250, iso-8859-2, utf-16le; without --encoding a result
has the encoding of the file it was made from.
Exit status: 0 done, 1 the file was refused (the reason in one line), 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Użycie: vorin-cli %1</source>
        <translation>Usage: vorin-cli %1</translation>
    </message>
    <message>
        <source>brak polecenia (vorin-cli --help)</source>
        <translation>no command (vorin-cli --help)</translation>
    </message>
    <message>
        <source>nieznane polecenie: %1 (vorin-cli --help)</source>
        <translation>unknown command: %1 (vorin-cli --help)</translation>
    </message>
    <message>
        <source>detect przyjmuje dokładnie jeden plik</source>
        <translation>detect takes exactly one file</translation>
    </message>
    <message>
        <source>info przyjmuje dokładnie jeden plik</source>
        <translation>info takes exactly one file</translation>
    </message>
    <message>
        <source>join potrzebuje co najmniej dwóch plików</source>
        <translation>join needs at least two files</translation>
    </message>
    <message>
        <source>join potrzebuje jednej opcji --length dla każdego pliku oprócz ostatniego</source>
        <translation>join needs one option --length for every file but the last</translation>
    </message>
    <message>
        <source>probe przyjmuje dokładnie jeden plik filmowy</source>
        <translation>probe takes exactly one video file</translation>
    </message>
    <message>
        <source>Nie można wyznaczyć liczby klatek na sekundę.</source>
        <translation>The frame rate cannot be determined.</translation>
    </message>
    <message>
        <source>recode przyjmuje dokładnie jeden plik</source>
        <translation>recode takes exactly one file</translation>
    </message>
    <message>
        <source>recode wymaga opcji --to KODOWANIE albo --repair</source>
        <translation>recode needs the option --to ENC or --repair</translation>
    </message>
    <message>
        <source>retime wymaga opcji --to KLATKI (i --from KLATKI)</source>
        <translation>retime needs the option --to RATE (and --from RATE)</translation>
    </message>
    <message>
        <source>shift wymaga opcji --by [+|-]G:M:S[,mmm]</source>
        <translation>shift needs the option --by [+|-]H:M:S[,mmm]</translation>
    </message>
    <message>
        <source>split przyjmuje dokładnie jeden plik</source>
        <translation>split takes exactly one file</translation>
    </message>
    <message>
        <source>split wymaga opcji -o WZORZEC</source>
        <translation>split needs the option -o PATTERN</translation>
    </message>
    <message>
        <source>wzorzec -o musi zawierać %d, które staje się numerem części</source>
        <translation>the pattern -o must hold %d, which becomes the part number</translation>
    </message>
    <message>
        <source>sync wymaga dwóch opcji --at NUMER=G:M:S[,mmm]</source>
        <translation>sync needs two options --at NUMBER=H:M:S[,mmm]</translation>
    </message>
    <message>
        <source>W pliku nie ma napisów do dopasowania.</source>
        <translation>The file has no subtitles to fit.</translation>
    </message>
    <message>
        <source>W pliku wzorcowym nie ma napisów.</source>
        <translation>The reference file has no subtitles.</translation>
    </message>
    <message>
        <source>W dźwięku filmu nie znaleziono mowy.</source>
        <translation>No speech was found in the film&apos;s sound.</translation>
    </message>
    <message>
        <source>Napisy nie pasują do pliku wzorcowego: żadne dopasowanie nie jest wyraźnie lepsze od innych (czy to napisy tego samego filmu?).</source>
        <translation>The subtitles do not fit the reference file: no fit is clearly better than the others (are they subtitles of the same film?).</translation>
    </message>
    <message>
        <source>Napisy nie pasują do filmu: żadne dopasowanie nie jest wyraźnie lepsze od innych (czy to napisy tego filmu?).</source>
        <translation>The subtitles do not fit the film: no fit is clearly better than the others (are they subtitles of this film?).</translation>
    </message>
    <message>
        <source>Napisy pasowałyby dopiero po przesunięciu o ponad 10 minut; nic nie zapisano.</source>
        <translation>The subtitles would fit only when moved by more than 10 minutes; nothing was written.</translation>
    </message>
    <message>
        <source>Przerwano.</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>autosync wymaga jednej z opcji --video FILM albo --ref PLIK_WZORCOWY</source>
        <translation>autosync needs one of the options --video VIDEO or --ref REFERENCE</translation>
    </message>
    <message>
        <source>-o i --sort działają tylko z --repair</source>
        <translation>-o and --sort work only with --repair</translation>
    </message>
    <message>
        <source>--to tm|mdvd|sr|mpl2|vtt|ass [--fps KLATKI] [--keep-codes | --drop-codes] [--encoding KODOWANIE] PLIK [-o WYNIK]</source>
        <translation>--to tm|mdvd|sr|mpl2|vtt|ass [--fps RATE] [--keep-codes | --drop-codes] [--encoding ENC] FILE [-o OUT]</translation>
    </message>
    <message>
        <source>Konwertuje PLIK do formatu TM, MDVD, SR, MPL2, WebVTT albo ASS. Tam, gdzie klatki spotykają się z czasem,
potrzebna jest liczba klatek na sekundę --fps (przecinek działa jak kropka: 23,976).
Kursywa, pogrubienie, podkreślenie i kolor przechodzą w zapis formatu docelowego; kod bez
odpowiednika zostaje jako tekst (z --drop-codes jest usuwany) i jest wypisywany z numerem
wiersza wyniku. Z --keep-codes teksty są kopiowane dosłownie, razem z kodami.</source>
        <translation>Converts FILE to TM, MDVD, SR, MPL2, WebVTT or ASS. Where frames and clock times meet, the frame
rate --fps is needed (a comma works as the decimal point: 23,976).
Italics, bold, underline and colour become the target format&apos;s codes; a code without a
counterpart stays as text (with --drop-codes it is left out) and is listed with the
number of its line in the result. With --keep-codes the texts are copied as they are.</translation>
    </message>
    <message>
        <source>--video FILM|--ref WZÓR [--no-splits] [--fps KLATKI] [--encoding KODOWANIE] PLIK [-o WYNIK]</source>
        <translation>--video VIDEO|--ref REFERENCE [--no-splits] [--fps RATE] [--encoding ENC] FILE [-o OUT]</translation>
    </message>
    <message>
        <source>Dopasowuje PLIK do filmu sam: do mowy w dźwięku filmu FILM albo do napisów pliku
wzorcowego WZÓR, który do filmu pasuje. Znajduje zmianę prędkości (23,976, 24, 25
kl./s), przesunięcie i, bez --no-splits, cięcia (wycięte reklamy, streszczenia), każde
tam, gdzie jest. Odmawia, nic nie zapisując, gdy żadne dopasowanie nie jest wyraźnie
lepsze od innych albo wymaga przesunięcia o ponad 10 minut. Z -o wypisuje, co znalazł.
MDVD bez wiersza {1}{1}KLATKI i bez --fps bierze liczbę klatek filmu.</source>
        <translation>Fits FILE to the film by itself: to the speech in the sound of VIDEO, or to the
subtitles of a REFERENCE file that fits the film. Finds a change of speed (23.976, 24,
25 fps), an offset and, without --no-splits, cuts (removed adverts, recaps), each where
it is. Refuses, writing nothing, when no fit is clearly better than the others or one
needs an offset of more than 10 minutes. With -o it prints what it found.
MDVD without a line {1}{1}RATE and without --fps takes the film&apos;s frame rate.</translation>
    </message>
    <message>
        <source>[--repair [--sort]] [--fps KLATKI] [--min-duration MS] [--max-cps N] [--max-line N] PLIK [-o WYNIK]</source>
        <translation>[--repair [--sort]] [--fps RATE] [--min-duration MS] [--max-cps N] [--max-line N] FILE [-o OUT]</translation>
    </message>
    <message>
        <source>Sprawdza czasy napisów PLIK: nakładanie się, napisy w napisach, czas trwania zerowy,
ujemny i krótszy niż --min-duration (domyślnie 1000 ms), szybkość czytania ponad --max-cps
znaków na sekundę (domyślnie 20), wiersze dłuższe niż --max-line znaków (domyślnie 42),
więcej niż dwa wiersze, napisy poza kolejnością i puste. Wypisuje wiersz na każdą uwagę
i liczbę uwag każdego rodzaju; kod wyjścia 0 bez uwag, 1 z uwagami. Z --repair zapisuje
plik z poprawionymi czasami: koniec po początku następnego napisu przesuwa się tuż przed
niego, za krótki napis rośnie w przerwę za nim; z --sort napisy są najpierw układane
według początku.</source>
        <translation>Checks the subtitle times of FILE: overlaps, subtitles within subtitles, durations of
zero, below zero and shorter than --min-duration (1000 ms unless given), reading speeds
above --max-cps characters a second (20), lines longer than --max-line characters (42),
more than two lines, subtitles out of order and empty ones. Prints a line for every
finding and the count of each kind; exits with 0 without findings, 1 with some. With
--repair it writes the file with the times put right: an end after the start of the
next subtitle moves to just before it, a subtitle too short grows into the gap after
it; with --sort the subtitles are first put in the order of their starts.</translation>
    </message>
    <message>
        <source>convert wymaga opcji --to %1</source>
        <translation>convert needs the option --to %1</translation>
    </message>
    <message>
        <source> lub </source>
        <translation> or </translation>
    </message>
    <message>
        <source>--to przyjmuje %1, nie %2</source>
        <translation>--to takes %1, not %2</translation>
    </message>
    <message>
        <source> albo </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Nie można wczytać biblioteki pomiaru filmów: nie da się ustalić folderu programu.</source>
        <translation>The video measuring library cannot be loaded: the program&apos;s folder cannot be found.</translation>
    </message>
    <message>
        <source>brak w niej funkcji %1</source>
        <translation>it has no function %1</translation>
    </message>
    <message>
        <source>jest uszkodzona albo brakuje bibliotek, których potrzebuje</source>
        <translation>it is damaged or libraries it needs are missing</translation>
    </message>
    <message>
        <source>nie istnieje</source>
        <translation>it does not exist</translation>
    </message>
    <message>
        <source>Nie można wczytać biblioteki pomiaru filmów &quot;%1&quot;: %2.</source>
        <translation>The video measuring library &quot;%1&quot; cannot be loaded: %2.</translation>
    </message>
    <message>
        <source>Zapisane są już wcześniejsze części: %1.</source>
        <translation>The earlier parts are saved already: %1.</translation>
    </message>
    <message>
        <source>Sprawdź &amp;czasy</source>
        <translation>Check &amp;timing</translation>
    </message>
    <message>
        <source>Uwagi do czasów podpisów:</source>
        <translation>Timing findings:</translation>
    </message>
    <message>
        <source>Bez uwag.</source>
        <translation>Nothing found.</translation>
    </message>
    <message>
        <source>podpis %1, wiersz %2: %3</source>
        <translation>subtitle %1, line %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Razem: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>&amp;Uporządkuj według początku</source>
        <translation>&amp;Order by start</translation>
    </message>
    <message>
        <source>Na&amp;praw</source>
        <translation>Re&amp;pair</translation>
    </message>
    <message>
        <source>nakładanie</source>
        <translation>overlap</translation>
    </message>
    <message>
        <source>napis w napisie</source>
        <translation>subtitle inside another</translation>
    </message>
    <message>
        <source>czas trwania ≤ 0</source>
        <translation>duration ≤ 0</translation>
    </message>
    <message>
        <source>za krótki</source>
        <translation>too short</translation>
    </message>
    <message>
        <source>za szybki</source>
        <translation>too fast</translation>
    </message>
    <message>
        <source>za długi wiersz</source>
        <translation>line too long</translation>
    </message>
    <message>
        <source>za dużo wierszy</source>
        <translation>too many lines</translation>
    </message>
    <message>
        <source>poza kolejnością</source>
        <translation>out of order</translation>
    </message>
    <message>
        <source>pusty</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Przenoś formatowanie (kursywa, pogrubienie, kolor)</source>
        <translation>Carry formatting (italics, bold, colour)</translation>
    </message>
    <message>
        <source>Usuwaj kody bez odpowiednika</source>
        <translation>Drop codes without a counterpart</translation>
    </message>
    <message>
        <source>Wynik ma uwagi do czasów, których źródło nie miało: %1.</source>
        <translation>The result has timing findings its source had not: %1.</translation>
    </message>
    <message>
        <source>Kody bez odpowiednika w formacie docelowym: %1.</source>
        <translation>Codes without a counterpart in the target format: %1.</translation>
    </message>
    <message>
        <source>wiersz %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Sprawdzenie czasów</source>
        <translation>Timing check</translation>
    </message>
    <message>
        <source>Uwagi do czasów</source>
        <translation>Timing findings</translation>
    </message>
    <message>
        <source>Uwagi do wyniku</source>
        <translation>Notes on the result</translation>
    </message>
    <message>
        <source>napis %1, wiersz %2: %3</source>
        <translation>subtitle %1, line %2: %3</translation>
    </message>
    <message>
        <source>razem: %1</source>
        <translation>total: %1</translation>
    </message>
    <message>
        <source>zostawiony jako tekst</source>
        <translation>kept as text</translation>
    </message>
    <message>
        <source>usunięty</source>
        <translation>dropped</translation>
    </message>
    <message>
        <source>wiersz %1: kod %2 nie ma odpowiednika w formacie %3 (%4)</source>
        <translation>line %1: code %2 has no counterpart in %3 (%4)</translation>
    </message>
    <message>
        <source>Synchronizacja a&amp;utomatyczna</source>
        <translation>A&amp;utomatic synchronisation</translation>
    </message>
    <message>
        <source>Dopasuj napisy do filmu albo do napisów wzorcowych:</source>
        <translation>Fit the subtitles to a film or to reference subtitles:</translation>
    </message>
    <message>
        <source>&amp;Plik:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>&amp;Wybierz...</source>
        <translation>&amp;Choose...</translation>
    </message>
    <message>
        <source>Film z &amp;danych filmu</source>
        <translation>Film from the movie &amp;data</translation>
    </message>
    <message>
        <source>&amp;Cięcia: części filmu mogą mieć własne przesunięcie</source>
        <translation>C&amp;uts: parts of the film may have offsets of their own</translation>
    </message>
    <message>
        <source>Pliki .txt, .srt i .sub to napisy wzorcowe, inne pliki to film.</source>
        <translation>.txt, .srt and .sub files are reference subtitles, other files a film.</translation>
    </message>
    <message>
        <source>Odczytuję dźwięk filmu...</source>
        <translation>Reading the film&apos;s sound...</translation>
    </message>
    <message>
        <source>Dopasowuję napisy...</source>
        <translation>Fitting the subtitles...</translation>
    </message>
    <message>
        <source>Wybierz film albo napisy wzorcowe</source>
        <translation>Choose a film or reference subtitles</translation>
    </message>
    <message>
        <source>Filmy i napisy wzorcowe (*.avi *.mkv *.mp4 *.m4v *.mov *.mpg *.mpeg *.ts *.webm *.wmv *.ogm *.flv *.txt *.srt *.sub)|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.mpg;*.mpeg;*.ts;*.webm;*.wmv;*.ogm;*.flv;*.txt;*.srt;*.sub|Wszystkie pliki (*)|*</source>
        <translation>Films and reference subtitles (*.avi *.mkv *.mp4 *.m4v *.mov *.mpg *.mpeg *.ts *.webm *.wmv *.ogm *.flv *.txt *.srt *.sub)|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.mpg;*.mpeg;*.ts;*.webm;*.wmv;*.ogm;*.flv;*.txt;*.srt;*.sub|All files (*)|*</translation>
    </message>
    <message>
        <source>Prędkość: bez zmiany.</source>
        <translation>Speed: unchanged.</translation>
    </message>
    <message>
        <source>Prędkość: napisy są do wydania %1 kl./s, a film ma %2 kl./s; czasy razy %1 / %2.</source>
        <translation>Speed: the subtitles are for a %1 fps release and the film has %2 fps; times × %1 / %2.</translation>
    </message>
    <message>
        <source>Przesunięcie: żadne.</source>
        <translation>Offset: none.</translation>
    </message>
    <message>
        <source>Przesunięcie: napisy o %1 później.</source>
        <translation>Offset: the subtitles %1 later.</translation>
    </message>
    <message>
        <source>Przesunięcie: napisy o %1 wcześniej.</source>
        <translation>Offset: the subtitles %1 earlier.</translation>
    </message>
    <message>
        <source>Cięcie w %1 filmu: film ma tu o %2 więcej niż napisy, więc następne %3 idą o tyle później.</source>
        <translation>Cut at %1 of the film: the film has %2 more here than the subtitles, so the next %3 go that much later.</translation>
    </message>
    <message>
        <source>Cięcie w %1 filmu: filmowi brakuje tu %2 z napisów, więc następne %3 idą o tyle wcześniej.</source>
        <translation>Cut at %1 of the film: the film lacks %2 of the subtitles here, so the next %3 go that much earlier.</translation>
    </message>
    <message>
        <source>Zgodność: %1% czasu napisów przypada na mowę.</source>
        <translation>Agreement: %1% of the subtitles&apos; time falls on speech.</translation>
    </message>
    <message>
        <source>Zgodność: %1% czasu napisów przypada na napisy wzorcowe.</source>
        <translation>Agreement: %1% of the subtitles&apos; time falls on the reference subtitles.</translation>
    </message>
    <message>
        <source>OK zmienia czasy w tekście; wynik zapisuje się jak zwykle.</source>
        <translation>OK changes the times in the text; the result is saved as usual.</translation>
    </message>
    <message>
        <source>%1 godz.</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 napis</source>
        <translation>%1 subtitle</translation>
    </message>
    <message>
        <source>%1 napisy</source>
        <translation>%1 subtitles</translation>
    </message>
    <message>
        <source>%1 napisów</source>
        <translation>%1 subtitles</translation>
    </message>
    <message>
        <source>  Wybierz film albo plik z napisami wzorcowymi!!!  </source>
        <translation>  Choose a film or a reference subtitle file!!!  </translation>
    </message>
    <message>
        <source>Napisy pasowałyby dopiero po przesunięciu o ponad 10 minut.</source>
        <translation>The subtitles would fit only with an offset of more than 10 minutes.</translation>
    </message>
    <message>
        <source>  Nie można dopasować napisów!!!  </source>
        <translation>  The subtitles cannot be fitted!!!  </translation>
    </message>
    <message>
        <source>  Nie można odczytać dźwięku filmu!!!  </source>
        <translation>  The film&apos;s sound cannot be read!!!  </translation>
    </message>
    <message>
        <source>Film nie podaje liczby klatek na sekundę, a napisy MDVD bez niej nie mają czasów.</source>
        <translation>The film does not say its frames per second, and MDVD subtitles have no times without it.</translation>
    </message>
    <message>
        <source>Synchronizacja automatyczna</source>
        <translation>Automatic synchronisation</translation>
    </message>
    <message>
        <source>Film lub napisy wzorcowe</source>
        <translation>Film or reference subtitles</translation>
    </message>
    <message>
        <source>Postęp odczytu dźwięku</source>
        <translation>Progress of reading the sound</translation>
    </message>
    <message>
        <source>Co znaleziono</source>
        <translation>What was found</translation>
    </message>
    <message>
        <source>&amp;Min. ms:</source>
        <translation>&amp;Min. ms:</translation>
    </message>
    <message>
        <source>Zn./&amp;s:</source>
        <translation>Char/&amp;s:</translation>
    </message>
    <message>
        <source>Zn./&amp;wiersz:</source>
        <translation>Char/&amp;line:</translation>
    </message>
    <message>
        <source>Najkrótszy czas podpisu w milisekundach</source>
        <translation>Shortest subtitle duration in milliseconds</translation>
    </message>
    <message>
        <source>Najwięcej znaków na sekundę</source>
        <translation>Most characters a second</translation>
    </message>
    <message>
        <source>Najwięcej znaków w wierszu</source>
        <translation>Most characters a line</translation>
    </message>
    <message>
        <source>… i %1 więcej</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Podpisy SR (*.srt)|*.srt|Podpisy (*.txt)|*.txt</source>
        <translation>SR subtitles (*.srt)|*.srt|Subtitles (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Podpisy WebVTT (*.vtt)|*.vtt</source>
        <translation>WebVTT subtitles (*.vtt)|*.vtt</translation>
    </message>
    <message>
        <source>Podpisy ASS/SSA (*.ass *.ssa)|*.ass;*.ssa</source>
        <translation>ASS/SSA subtitles (*.ass *.ssa)|*.ass;*.ssa</translation>
    </message>
    <message>
        <source>&amp;Wiele plików...</source>
        <translation>&amp;Batch of files...</translation>
    </message>
    <message>
        <source>Konwersja wielu plików:</source>
        <translation>Converting many files:</translation>
    </message>
    <message>
        <source>Dodaj &amp;pliki…</source>
        <translation>Add &amp;files…</translation>
    </message>
    <message>
        <source>Dodaj &amp;folder…</source>
        <translation>Add a fol&amp;der…</translation>
    </message>
    <message>
        <source>&amp;Usuń z listy</source>
        <translation>Remo&amp;ve from the list</translation>
    </message>
    <message>
        <source>Format &amp;docelowy:</source>
        <translation>Tar&amp;get format:</translation>
    </message>
    <message>
        <source>Kl&amp;atek/s:</source>
        <translation>Fr&amp;ames/s:</translation>
    </message>
    <message>
        <source>Potrzebna przy konwersji z klatek MDVD i do nich; pusta: plik MDVD z wierszem klatek podaje ją sam.</source>
        <translation>Needed to convert from MDVD frames and to them; empty: an MDVD file with a rate line gives its own.</translation>
    </message>
    <message>
        <source>Zapisz o&amp;bok plików źródłowych</source>
        <translation>Save &amp;beside the source files</translation>
    </message>
    <message>
        <source>Zapisz w f&amp;olderze:</source>
        <translation>Save in f&amp;older:</translation>
    </message>
    <message>
        <source>&amp;Wybierz…</source>
        <translation>&amp;Choose…</translation>
    </message>
    <message>
        <source>Zajęta nazwa dostaje numer: „film (2).srt”; żaden plik nie jest zastępowany.</source>
        <translation>A name in use gets a number: “film (2).srt”; no file is replaced.</translation>
    </message>
    <message>
        <source>Wybierz pliki z podpisami</source>
        <translation>Choose subtitle files</translation>
    </message>
    <message>
        <source>Wybierz folder</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>Plik %1 z %2: %3</source>
        <translation>File %1 of %2: %3</translation>
    </message>
    <message>
        <source>Przerywanie po bieżącym pliku…</source>
        <translation>Stopping after the current file…</translation>
    </message>
    <message>
        <source>Przekonwertowano plików: %1 z %2.</source>
        <translation>Files converted: %1 of %2.</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>uwagi do czasów: %1</source>
        <translation>timing notes: %1</translation>
    </message>
    <message>
        <source>Potrzebna jest liczba klatek na sekundę filmu: wpisz ją w polu „Klatek/s”.</source>
        <translation>The film&apos;s frame rate is needed: type it in the “Frames/s” field.</translation>
    </message>
    <message>
        <source>przerwano, nic nie zapisano.</source>
        <translation>stopped, nothing saved.</translation>
    </message>
    <message>
        <source>  Dodaj pliki do konwersji!!!  </source>
        <translation>  Add files to convert!!!  </translation>
    </message>
    <message>
        <source>  Wybierz istniejący folder na wyniki!!!  </source>
        <translation>  Choose an existing folder for the results!!!  </translation>
    </message>
    <message>
        <source>Konwersja wielu plików</source>
        <translation>Converting many files</translation>
    </message>
    <message>
        <source>Pliki do konwersji</source>
        <translation>Files to convert</translation>
    </message>
    <message>
        <source>Format docelowy</source>
        <translation>Target format</translation>
    </message>
    <message>
        <source>Klatek na sekundę</source>
        <translation>Frames per second</translation>
    </message>
    <message>
        <source>Folder na wyniki</source>
        <translation>Folder for the results</translation>
    </message>
    <message>
        <source>Postęp bieżącego pliku</source>
        <translation>Progress of the current file</translation>
    </message>
    <message>
        <source>Wyniki konwersji</source>
        <translation>Results of the conversion</translation>
    </message>
    <message>
        <source>Inny &amp;format...</source>
        <translation>Other &amp;format...</translation>
    </message>
    <message>
        <source>Konwersja &amp;do formatu:</source>
        <translation>Convert &amp;to format:</translation>
    </message>
    <message>
        <source>Format wyniku</source>
        <translation>Result format</translation>
    </message>
    <message>
        <source>Formaty wyniku</source>
        <translation>Result formats</translation>
    </message>
    <message>
        <source>%1   (%2)</source>
        <translation>%1   (%2)</translation>
    </message>
</context>
</TS>
