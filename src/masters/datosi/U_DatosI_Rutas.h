#pragma once

class TDatosI;

// Save rules of the routes and of the sales force: route schedule of users, sellers of a customer
// and the seller's zone per weekday.
void enlazarDatosIRutas(TDatosI& datos);
