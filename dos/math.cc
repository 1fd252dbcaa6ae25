// The C library's mathematical functions the core calls (the almanac's sines and cosines, its
// rounding), on the 387's own instructions. _start has made sure of a coprocessor and set it to
// round every operation to double precision, as the other builds' SSE arithmetic does, so that
// sums and products give the same doubles. fsin and fcos reduce their argument with the
// coprocessor's own 66-bit pi and are accurate to about a unit in the last place for the
// arguments the almanac gives (some thousand radians at most).
//
// No header declares them here: <cmath> would declare them as the C library's, with attributes
// of its own.
extern "C" {

double sin(double x) {
  double r;
  asm("fsin" : "=t"(r) : "0"(x));
  return r;
}

double cos(double x) {
  double r;
  asm("fcos" : "=t"(r) : "0"(x));
  return r;
}

double fabs(double x) {
  double r;
  asm("fabs" : "=t"(r) : "0"(x));
  return r;
}

// x rounded to an integer with the coprocessor's rounding control set to mode (its bits 10 and
// 11: 01 down, 11 toward zero) for the one instruction.
static double rounded(double x, unsigned short mode) {
  unsigned short saved, now;
  asm volatile("fnstcw %0" : "=m"(saved));
  now = static_cast<unsigned short>((saved & ~0x0C00) | mode);
  double r;
  asm volatile("fldcw %2\n\tfrndint\n\tfldcw %3" : "=t"(r) : "0"(x), "m"(now), "m"(saved));
  return r;
}

double floor(double x) {
  return rounded(x, 0x0400);
}

double trunc(double x) {
  return rounded(x, 0x0C00);
}

// The remainder of x / y with the sign of x, exact: fprem reduces by steps until its C2 flag says
// it is done.
double fmod(double x, double y) {
  double r;
  asm("1:\n\tfprem\n\tfnstsw %%ax\n\ttestw $0x400, %%ax\n\tjnz 1b"
      : "=t"(r)
      : "0"(x), "u"(y)
      : "ax", "cc");
  return r;
}

// Halves rounded away from zero; x - trunc(x) is exact.
long lround(double x) {
  double t = trunc(x);
  double rest = x - t;
  if (rest >= 0.5) t += 1.0;
  if (rest <= -0.5) t -= 1.0;
  return static_cast<long>(t);
}

}  // extern "C"
