/*
 * Turns a RapidJSON parse error code into a clause in plain words, which the draft reader puts
 * after "at byte offset N," when a draft is corrupt. A code with no clause of its own reaches the
 * general wording at the end, so every code yields some text.
 */
#include "draft/json_error_words.h"

std::string_view JsonErrorWords(rapidjson::ParseErrorCode code) {
  using namespace rapidjson;
  switch (code) {
    case kParseErrorDocumentEmpty:
      return "there is nothing but blanks";
    case kParseErrorDocumentRootNotSingular:
      return "more text follows the end of the JSON document";
    case kParseErrorValueInvalid:
      return "there is something that is no JSON value";
    case kParseErrorObjectMissName:
      return "a member's name in quotation marks is missing";
    case kParseErrorObjectMissColon:
      return "the colon after a member's name is missing";
    case kParseErrorObjectMissCommaOrCurlyBracket:
      return "a comma or the closing } after a member is missing";
    case kParseErrorArrayMissCommaOrSquareBracket:
      return "a comma or the closing ] after an element is missing";
    case kParseErrorStringUnicodeEscapeInvalidHex:
      return "a \\u escape in a string lacks its four hex digits";
    case kParseErrorStringUnicodeSurrogateInvalid:
      return "a \\u escape in a string is half of a character";
    case kParseErrorStringEscapeInvalid:
      return "a string holds an unknown escape or a control character";
    case kParseErrorStringMissQuotationMark:
      return "a string has no closing quotation mark";
    case kParseErrorStringInvalidEncoding:
      return "a string holds bytes that are no UTF-8";
    case kParseErrorNumberTooBig:
      return "a number is too large";
    case kParseErrorNumberMissFraction:
      return "a number has no digits after its decimal point";
    case kParseErrorNumberMissExponent:
      return "a number has no digits in its exponent";
    // These codes, and any code not named in the switch, leave it and take the general clause
    // below.
    case kParseErrorNone:
    case kParseErrorTermination:
    case kParseErrorUnspecificSyntaxError:
      break;
  }
  return "the JSON syntax is broken";
}
