<g fill="#ffffff" stroke="{{OUTLINE}}" stroke-width="1" opacity="0.95">
<path d="M {{F*6+30}} 40 q 0 -10 12 -10 q 4 -8 14 -6 q 10 -4 14 6 q 10 0 10 10 Z"/>
<path d="M {{F*6+150}} 26 q 0 -8 10 -8 q 4 -6 12 -4 q 8 -2 10 4 q 8 0 8 8 Z"/>
<path d="M {{F*6+240}} 50 q 0 -10 12 -10 q 4 -8 14 -6 q 10 -4 14 6 q 10 0 10 10 Z"/>
</g>
