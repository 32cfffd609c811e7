// Links every object of one layer and only the layers below it; building it is the check.
int main() {
    return 0;
}
