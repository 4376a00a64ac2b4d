// A stand-in for the fiscal printers' driver libraries: it records each call's arguments so the
// tests see what the script functions pass.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
std::string registro;
}

extern "C" {

const char* PruebaRegistro() { return registro.c_str(); }

int32_t Bematech_FI_VendeArticulo(const char* codigo, const char* descripcion, const char* alicuota, const char* tipoCantidad,
                                  const char* cantidad, int32_t casas, const char* valor, const char* tipoDescuento, const char* descuento)
{
    char b[512];
    std::snprintf(b, sizeof b, "Vende(%s,%s,%s,%s,%s,%d,%s,%s,%s)", codigo, descripcion, alicuota, tipoCantidad, cantidad, casas, valor,
                  tipoDescuento, descuento);
    registro += b;
    return 1;
}

int32_t Bematech_FI_EspacioEntreLineas(int32_t puntos)
{
    registro += "Espacio(" + std::to_string(puntos) + ")";
    return 1;
}

// Reports through its text argument, longer than the text the script passed.
int32_t Bematech_FI_NumeroSerie(char* numero)
{
    std::strcpy(numero, "SERIE-0000012345");
    registro += "Serie";
    return 1;
}

int32_t Bematech_FI_SubTotal(char* subtotal)
{
    std::strcpy(subtotal, "00000000012500");
    registro += "SubTotal";
    return -2;
}

bool OpenFpctrl(const char* puerto)
{
    registro += std::string("Open(") + puerto + ")";
    return std::strcmp(puerto, "COM1") == 0;
}

bool SendCmd(int32_t* estado, int32_t* error, const char* cmd)
{
    *estado = 5;
    *error = 7;
    registro += std::string("Cmd(") + cmd + ")";
    return true;
}

} // extern "C"
