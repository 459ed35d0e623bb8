#pragma once
// The commitment to transmit the Modello 770, from "Stampa impegno
// trasmissione": the data shown in locked boxes, a date button, the print.
#include "m770/commitment770.h"
#include "shell/kit/page.h"

namespace m770 {

class Impe77 final : public kit::Page {
    Q_OBJECT
public:
    explicit Impe77(QWidget* parent = nullptr);
    void putToday();  // Command2
    void print();     // Command1

private:
    Commitment770 commitment_;
};

}  // namespace m770
