// Times the merge itself, the click on Next on the Unica page, on the catalogue that the settings
// name: 100 authors (keys 2 to 101) merged into author 1, the freed ones deleted.
//   unification_bench     prints the milliseconds the click took
#include "start/application.h"
#include "wizard/form_main.h"

#include <chrono>
#include <cstdio>
#include <string>

int main() {
    Application.SetTitle("Asistente para unificación de auxiliares");
    Application.AnswerBoxesWith([](const std::string& text, const std::string&, UINT) {
        std::fprintf(stderr, "unification_bench: %s\n", text.c_str());
        std::exit(1);
        return IDOK;
    });
    TFormMain form;
    form.Show(SW_HIDE);
    form.btnNextClick(); // Tablas
    form.ListaTablas.SetItemIndex(2);
    form.btnNextClick(); // Todas, Autores listed
    form.tbComunes.OpenList();
    for (int key = 1; key <= 101; ++key) {
        form.tbComunes.AddEntry(std::to_wstring(key), L"");
    }
    form.btnNextClick(); // Unica
    form.Id.SetText(L"1");
    form.Unica.SetText(L"Autor 1");
    form.BorrarValores.SetChecked(true);
    const auto start = std::chrono::steady_clock::now();
    form.btnNextClick(); // the merge
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (form.Notebook1.PageIndex() != 2) {
        std::fprintf(stderr, "unification_bench: the merge did not finish\n");
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
